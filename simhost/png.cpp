/*
 * Turns rows of 0xAARRGGBB pixels into a PNG and back, with the whole file held in memory both
 * ways. Writing lays out the rows, deflates them, wraps the result in checksummed chunks and only
 * then opens the file. Reading walks the chunks, joins the compressed parts, inflates them to the
 * size the header implies and repacks the bytes into words. Deflate and Inflate each have one body
 * with zlib and one without, chosen at build time, so the two public functions stay the same.
 */
#include "png.h"

#include <cstdio>
#include <cstring>

#ifdef ZV_HAVE_ZLIB
#include <zlib.h>
#endif

namespace simhost {
namespace {

// CRC-32, a byte at a time, from a table filled on the first call. The result is the running
// register before the closing inversion, which Chunk applies.
uint32_t Crc(const uint8_t* data, size_t n, uint32_t crc = 0xFFFFFFFFu) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// Each byte is widened before its shift: a uint8_t would promote to int, which cannot hold a top
// byte of 0x80 or more shifted by 24.
uint32_t Get32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The length counts the data alone, while the CRC covers type and data but not the length, so
// `start` is taken after the length is written. With empty data, as for IEND, the chunk is 12
// bytes.
void Chunk(std::vector<uint8_t>& file, const char* type, const std::vector<uint8_t>& data) {
    Put32(file, static_cast<uint32_t>(data.size()));
    const size_t start = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    Put32(file, Crc(file.data() + start, file.size() - start) ^ 0xFFFFFFFFu);
}

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

#ifdef ZV_HAVE_ZLIB
// The demo writes hundreds of pictures of mostly flat colour: compressed, a display's picture is a
// few kilobytes where its raw pixels are hundreds.
bool Deflate(const std::vector<uint8_t>& raw, std::vector<uint8_t>& z) {
    // compressBound gives the worst case, so incompressible pixels still fit. `size` goes in as
    // the room available and comes back as the bytes used.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    z.resize(size);
    if (compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
        return false;
    }
    z.resize(size);
    return true;
}

// The pixel rows of a zlib stream, exactly `expected` bytes of them.
bool Inflate(const std::vector<uint8_t>& z, size_t expected, std::vector<uint8_t>& raw) {
    raw.resize(expected);
    uLongf size = static_cast<uLongf>(expected);
    uLong used = static_cast<uLong>(z.size());
    // A stream holding more than expected fails for lack of room; one holding less succeeds with a
    // smaller size, so both tests are needed.
    return uncompress2(raw.data(), &size, z.data(), &used) == Z_OK && size == expected;
}
#else
// Without zlib (a Windows build of the tools): a zlib stream of stored blocks, uncompressed.
bool Deflate(const std::vector<uint8_t>& raw, std::vector<uint8_t>& z) {
    z = {0x78, 0x01};
    // The two sums of the Adler-32 checksum that ends a zlib stream. For the single byte 5 both
    // become 6, and the trailer is 0x00060006.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    size_t pos = 0;
    do {
        // A stored block's length has 16 bits, so 70000 bytes become blocks of 65535 and 4465, the
        // second marked last. The do loop gives empty input its one final block.
        const size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos),
                 raw.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < raw.size());
    Put32(z, (b << 16) | a);
    return true;
}

// Stored blocks only: what the writer above writes.
bool Inflate(const std::vector<uint8_t>& z, size_t expected, std::vector<uint8_t>& raw) {
    raw.clear();
    size_t q = 2;
    if (z.size() < 2) return false;
    for (;;) {
        // Bits 1 and 2 of the first byte are the block type, zero for stored. Checking for the
        // five header bytes first also keeps z.size() - q below from wrapping.
        if (q + 5 > z.size() || (z[q] & 0x06) != 0) return false;
        const bool last = z[q] & 1;
        const size_t len = z[q + 1] | (z[q + 2] << 8);
        q += 5;
        if (len > z.size() - q) return false;
        raw.insert(raw.end(), z.begin() + static_cast<long>(q),
                   z.begin() + static_cast<long>(q + len));
        q += len;
        if (last) break;
    }
    return raw.size() == expected;
}
#endif

}  // namespace

bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height,
              int stride_pixels) {
    if (!pixels || width <= 0 || height <= 0 || stride_pixels < width) return false;
    // Filter byte 0 and RGBA for each row.
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (1 + 4 * static_cast<size_t>(width)));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        // Rows lie stride_pixels apart; what a row holds beyond width is not written.
        const uint32_t* row = pixels + static_cast<size_t>(y) * stride_pixels;
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            // 0x80102030 goes out as the bytes 10 20 30 80: alpha moves from the top of the word
            // to the end.
            raw.push_back(static_cast<uint8_t>(p >> 16));
            raw.push_back(static_cast<uint8_t>(p >> 8));
            raw.push_back(static_cast<uint8_t>(p));
            raw.push_back(static_cast<uint8_t>(p >> 24));
        }
    }
    std::vector<uint8_t> z;
    if (!Deflate(raw, z)) return false;

    std::vector<uint8_t> file(kSignature, kSignature + 8);
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    Chunk(file, "IHDR", header);
    Chunk(file, "IDAT", z);
    Chunk(file, "IEND", {});
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // fclose comes first so that the file is closed even after a short write; it also flushes, and
    // a full disk may show only then.
    return std::fclose(f) == 0 && ok;
}

bool ReadPng(const std::string& path, std::vector<uint32_t>* pixels, int* width, int* height) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<uint8_t> file;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        file.insert(file.end(), buffer, buffer + n);
    std::fclose(f);
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) return false;
    uint32_t w = 0, h = 0;
    std::vector<uint8_t> z;
    size_t p = 8;
    while (p + 12 <= file.size()) {
        const uint32_t len = Get32(&file[p]);
        // The loop condition leaves 12 bytes for length, type and CRC, so the subtraction cannot
        // wrap.
        if (len > file.size() - p - 12) return false;
        const char* type = reinterpret_cast<const char*>(&file[p + 4]);
        const uint8_t* data = &file[p + 8];
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (len < 13 || data[8] != 8 || data[9] != 6 || data[12] != 0) return false;
            w = Get32(data);
            h = Get32(data + 4);
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // One zlib stream may be spread over several IDAT chunks, so they are joined before
            // inflating.
            z.insert(z.end(), data, data + len);
        }
        p += 12 + len;
    }
    // Zero sizes also catch a file without IHDR. The limit keeps the products below in range: at
    // most 65537 bytes a row and about 1.07 billion in all.
    if (w == 0 || h == 0 || w > 16384 || h > 16384 || z.size() < 2) return false;
    const size_t row_bytes = 1 + 4 * static_cast<size_t>(w);
    std::vector<uint8_t> raw;
    if (!Inflate(z, row_bytes * h, raw)) return false;
    if (raw.size() != row_bytes * h) return false;
    // A failure after this point leaves *pixels overwritten; *width and *height are set only on
    // success.
    pixels->assign(static_cast<size_t>(w) * h, 0);
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* row = &raw[y * row_bytes];
        if (row[0] != 0) return false;
        for (uint32_t x = 0; x < w; ++x) {
            const uint8_t* px = row + 1 + 4 * x;
            (*pixels)[y * w + x] =
                (uint32_t{px[3]} << 24) | (uint32_t{px[0]} << 16) | (uint32_t{px[1]} << 8) | px[2];
        }
    }
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

}  // namespace simhost
