// The sound-file loader on files the tests write: what it accepts, what the device is given and
// what it refuses.
#include "systems/wav_loader.h"

#include <dirent.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../log_capture.h"
#include "frame/driver_state.h"
#include "sound_fixture.h"

namespace zvtest {
namespace {

// Writes wave files byte by byte, loads them with LoadWavBuffer and checks what reached the
// device, the samples in the buffer and the lines in the log. MakeToneWav gives a file with the
// plain 44-byte header, and small edit functions change single fields at their fixed offsets, so a
// case differs from a good file in one respect. The loader looks at the header before it asks the
// device for a buffer; the recorded calls therefore tell a file refused by the loader from one
// refused by the device.
class WavLoaderTest : public SoundTest {
protected:
    // Backslashes, as the module builds its own paths; the loader has to find the file on the test
    // machine's disk from this form.
    std::string PathOf(const std::string& name) {
        return std::string(sim_root_folder) + "\\Zarvelle\\Sounds\\ZV146\\" + name;
    }
    // What the device was asked for by the one load.
    std::string DeviceCall() {
        // Relies on Clear() before the load, since it takes the last recorded call. An empty
        // result means that the loader turned the file down without asking the device.
        const auto buffers = Calls("buffer ");
        const auto refused = Calls("refused ");
        if (!buffers.empty()) return buffers.back();
        return refused.empty() ? "" : refused.back();
    }
};

// Linux lists a process's open descriptors in this folder. The count includes the two dot entries
// and the descriptor of the listing itself, so only the difference between two counts has a
// meaning.
int OpenFileCount() {
    int n = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir)) ++n;
        closedir(dir);
    }
    return n;
}

struct HeaderCase {
    const char* name;
    // Changes the bytes of a good file in place before it is written to disk.
    void (*edit)(std::vector<uint8_t>& bytes);
    bool loads;
    const char* device_call;  // what the device is asked, "" for nothing
};

void Nothing(std::vector<uint8_t>&) {}
void WrongFields(std::vector<uint8_t>& b) {  // the file's own rate and align are not believed
    // Offset 28 holds the bytes per second and 32 the block align. Both follow from the channels,
    // rate and sample size, so the loader works them out itself.
    Put32(b, 28, 12345);
    Put16(b, 32, 7);
}
void DataAt38(std::vector<uint8_t>& b) {  // an 18-byte fmt chunk moves "data" two bytes on
    Put32(b, 16, 18);
    b.insert(b.begin() + 36, {0, 0});
}
// Byte 8 is the W of "WAVE": the tags are compared with their letter case.
void LowerCaseTag(std::vector<uint8_t>& b) { b[8] = 'w'; }
void NoDataTag(std::vector<uint8_t>& b) { std::copy_n("LIST", 4, b.begin() + 36); }
// The header is whole and only the samples are gone, so this file passes the loader's checks and
// it is the device that refuses a buffer of 0 bytes.
void NoData(std::vector<uint8_t>& b) {
    b.resize(44);
    Put32(b, 40, 0);
}
void ShortFile(std::vector<uint8_t>& b) { b.resize(44 + 100); }  // claims 3200 bytes
// The claimed size is cut to what the file holds. Taken at its word it would ask the device for a
// buffer of nearly 4 GB.
void HugeClaim(std::vector<uint8_t>& b) { Put32(b, 40, 0xFFFFFFF0u); }
void NoChannels(std::vector<uint8_t>& b) { Put16(b, 22, 0); }
void NoRate(std::vector<uint8_t>& b) { Put32(b, 24, 0); }
void FourBitSamples(std::vector<uint8_t>& b) { Put16(b, 34, 4); }  // block align 0
// Cut to 30 bytes, inside the fmt chunk, so there is no full header to read.
void HeaderOnlyPart(std::vector<uint8_t>& b) { b.resize(30); }
// Offset 20 holds the format tag, and only 1, plain PCM, is accepted. The two edits below change
// the same field.
void FloatTag(std::vector<uint8_t>& b) { Put16(b, 20, 3); }
void AdpcmTag(std::vector<uint8_t>& b) { Put16(b, 20, 2); }
void ExtensibleTag(std::vector<uint8_t>& b) { Put16(b, 20, 0xFFFE); }

TEST_F(WavLoaderTest, HeaderTable) {
    // 800 sample frames of 2 channels at 2 bytes each make the 3200.
    const ToneSpec stereo{2, 22050, 16, 800, 440.0};  // 3200 data bytes
    const HeaderCase cases[] = {
        {"canonical", Nothing, true, "buffer t.wav 2ch 22050Hz 16bit 3200B"},
        {"own rate and align ignored", WrongFields, true, "buffer t.wav 2ch 22050Hz 16bit 3200B"},
        {"data at 38", DataAt38, false, ""},
        {"tag case", LowerCaseTag, false, ""},
        {"no data tag", NoDataTag, false, ""},
        {"no data", NoData, false, "refused t.wav 2ch 22050Hz 16bit 0B"},
        {"short file", ShortFile, true, "buffer t.wav 2ch 22050Hz 16bit 100B"},
        {"size beyond file", HugeClaim, true, "buffer t.wav 2ch 22050Hz 16bit 3200B"},
        {"no channels", NoChannels, false, ""},
        {"no rate", NoRate, false, ""},
        {"block align 0", FourBitSamples, false, ""},
        {"cut header", HeaderOnlyPart, false, ""},
        {"float", FloatTag, false, ""},
        {"compressed", AdpcmTag, false, ""},
        {"extensible tag", ExtensibleTag, false, ""},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        // A new copy for each case, so that the edits do not add up.
        std::vector<uint8_t> bytes = MakeToneWav(stereo);
        c.edit(bytes);
        root.AddBytes("t.wav", bytes);
        platform::SoundBuffer* buffer = LoadWavBuffer(PathOf("t.wav"));
        EXPECT_EQ(buffer != nullptr, c.loads);
        EXPECT_EQ(DeviceCall(), c.device_call);
        platform::ReleaseSoundBuffer(buffer);
    }
}

// A file the loader refuses is named in the log with the reason, once however often it is
// played: a pilot who converted a sound finds why it is silent. Files as converters write them
// by default: a LIST chunk before the data (ffmpeg), the extensible format's 40-byte fmt chunk,
// float samples under a plain header. A file missing from the installation is named too.
TEST_F(WavLoaderTest, RefusedFilesAreNamedInTheLogOnce) {
    std::vector<uint8_t> list = MakeToneWav({});
    // The length is given because the text holds zero bytes, where a plain C string would end. The
    // chunk is 8 bytes of tag and size plus 26 (0x1A) of content: 4 + 4 + 4 and a 14-byte text, 34
    // in all.
    const std::string info("LIST\x1A\0\0\0INFOISFT\x0E\0\0\0Lavf60.16.100\0", 34);
    // Put in at 36, where the "data" tag stood; the tag moves to 70 and the loader does not search
    // for it.
    list.insert(list.begin() + 36, info.begin(), info.end());
    std::vector<uint8_t> extensible = MakeToneWav({});
    Put32(extensible, 16, 40);
    // The 24 bytes bring the fmt chunk from 16 to the 40 that its size field now gives.
    extensible.insert(extensible.begin() + 36, 24, 0);
    // This file has two reasons to be refused. The log gives the header layout, not the tag, so
    // the layout is checked first.
    Put16(extensible, 20, 0xFFFE);
    std::vector<uint8_t> floats = MakeToneWav({1, 8000, 32, 100, 440.0});
    FloatTag(floats);
    std::vector<uint8_t> short_file = MakeToneWav({});
    short_file.resize(20);
    root.AddBytes("list.wav", list);
    root.AddBytes("extensible.wav", extensible);
    root.AddBytes("float.wav", floats);
    root.AddBytes("short.wav", short_file);
    root.Add("good.wav");

    FILE* log = std::tmpfile();
    ASSERT_NE(log, nullptr);
    log_file = log;
    // Three rounds of five failing loads must leave five lines, not fifteen; the good file leaves
    // none.
    for (int round = 0; round < 3; ++round) {
        for (const char* name : {"list.wav", "extensible.wav", "float.wav", "short.wav"}) {
            EXPECT_EQ(LoadWavBuffer(PathOf(name)), nullptr) << name;
        }
        platform::SoundBuffer* good = LoadWavBuffer(PathOf("good.wav"));
        EXPECT_NE(good, nullptr);
        platform::ReleaseSoundBuffer(good);
        EXPECT_EQ(LoadWavBuffer(PathOf("missing.wav")), nullptr);
    }
    log_file = nullptr;
    // C asks for a reposition between writing to a stream and reading from it, and the lines are
    // wanted from the start.
    std::rewind(log);
    std::vector<std::string> lines;
    char line[512];
    while (std::fgets(line, sizeof line, log)) lines.push_back(line);
    std::fclose(log);
    const std::string plain =
        "not the plain 44-byte header (a longer fmt chunk, or a chunk such as LIST before the "
        "data)\n";
    // In the order of the first round, where each file is named the first time it fails; the
    // missing one is loaded last.
    const std::vector<std::string> expected = {
        "Sound file " + PathOf("list.wav") + " refused: " + plain,
        "Sound file " + PathOf("extensible.wav") + " refused: " + plain,
        "Sound file " + PathOf("float.wav") + " refused: format tag not PCM (1)\n",
        "Sound file " + PathOf("short.wav") + " refused: shorter than a WAVE header\n",
        "Sound file " + PathOf("missing.wav") + " does not open: nothing plays\n",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(WavLoaderTest, FormatIsComputedFromChannelsRateAndSampleSize) {
    struct Case {
        ToneSpec spec;
        uint16_t align;
        uint32_t bytes_per_second;
    };
    // For the first case 2 channels of 16 bits give an align of 4 bytes, and 4 times 22050 is
    // 88200 a second.
    for (const Case& c :
         {Case{{2, 22050, 16, 10, 440.0}, 4, 88200}, Case{{1, 11025, 8, 10, 440.0}, 1, 11025},
          Case{{2, 44100, 8, 10, 440.0}, 2, 88200}}) {
        std::vector<uint8_t> bytes = MakeToneWav(c.spec);
        // Puts 12345 and 7 in the two fields, so a loader that copied them from the file would
        // fail here.
        WrongFields(bytes);
        uint8_t header_bytes[kWavHeaderSize];
        std::copy_n(bytes.begin(), kWavHeaderSize, header_bytes);
        WavHeader header;
        ASSERT_TRUE(ReadWavHeader(header_bytes, &header));
        EXPECT_EQ(header.format.block_align, c.align);
        EXPECT_EQ(header.format.bytes_per_second, c.bytes_per_second);
    }
}

TEST_F(WavLoaderTest, ShortFileHoldsOnlyItsOwnSamples) {
    std::vector<uint8_t> bytes = MakeToneWav({1, 8000, 8, 400, 440.0});
    bytes.resize(44 + 150);
    root.AddBytes("short.wav", bytes);
    platform::SoundBuffer* buffer = LoadWavBuffer(PathOf("short.wav"));
    ASSERT_NE(buffer, nullptr);
    // Comparing whole vectors checks the length as well: the buffer holds 150 bytes, not the
    // promised 400 filled up with silence.
    EXPECT_EQ(platform::RecordingBufferBytes(buffer),
              std::vector<uint8_t>(bytes.begin() + 44, bytes.end()));
    platform::ReleaseSoundBuffer(buffer);
}

// A file cut in a copy plays what it holds, and the log names it once, however often it plays; a
// whole file leaves no line.
TEST_F(WavLoaderTest, ACutFilePlaysAndIsNamedInTheLogOnce) {
    std::vector<uint8_t> bytes = MakeToneWav({1, 8000, 8, 400, 440.0});
    // Copied before the cut, as the control that must leave no line.
    const std::vector<uint8_t> whole = bytes;
    bytes.resize(44 + 150);
    root.AddBytes("cut.wav", bytes);
    root.AddBytes("whole.wav", whole);
    zvtest::LogCapture log;
    for (int round = 0; round < 3; ++round) {
        for (const char* name : {"cut.wav", "whole.wav"}) {
            platform::SoundBuffer* buffer = LoadWavBuffer(PathOf(name));
            ASSERT_NE(buffer, nullptr) << name;
            platform::ReleaseSoundBuffer(buffer);
        }
    }
    const std::vector<std::string> expected = {
        "Sound file " + PathOf("cut.wav") +
        " cut short: its header gives 400 bytes of samples, the file holds 150; played as far "
        "as it goes\n"};
    EXPECT_EQ(log.Take(), expected);
}

TEST_F(WavLoaderTest, SamplesArriveThroughTwoLockRegions) {
    const std::vector<uint8_t> bytes = MakeToneWav({1, 8000, 16, 300, 440.0});
    root.AddBytes("two.wav", bytes);
    // The samples take 600 bytes, more than the 250 at which the lock is split. A loader that
    // filled just the first region would leave the rest of the buffer without its samples.
    platform::SetRecordingLockSplit(250);
    platform::SoundBuffer* buffer = LoadWavBuffer(PathOf("two.wav"));
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(platform::RecordingBufferBytes(buffer),
              std::vector<uint8_t>(bytes.begin() + 44, bytes.end()));
    platform::ReleaseSoundBuffer(buffer);
}

TEST_F(WavLoaderTest, RefusedLockGivesNoBuffer) {
    root.Add("t.wav");
    platform::SetRecordingLockRefused(true);
    EXPECT_EQ(LoadWavBuffer(PathOf("t.wav")), nullptr);
    EXPECT_EQ(Count("release t.wav"), 1);  // the buffer without samples was given back
}

// Three failures that end at different points: no file, a folder in place of a file, and a file
// that opens but has a bad header. The descriptor count must be the same after all of them.
TEST_F(WavLoaderTest, MissingFileAndFolderLeaveNothingOpen) {
    root.Add("t.wav");
    const int open_before = OpenFileCount();
    EXPECT_EQ(LoadWavBuffer(PathOf("missing.wav")), nullptr);
    // On Linux a folder can be opened for reading and only the read fails, so this differs from a
    // missing file.
    EXPECT_EQ(LoadWavBuffer(std::string(sim_root_folder) + "\\Zarvelle"), nullptr);
    std::vector<uint8_t> bad = MakeToneWav({});
    NoDataTag(bad);
    root.AddBytes("bad.wav", bad);
    EXPECT_EQ(LoadWavBuffer(PathOf("bad.wav")), nullptr);
    EXPECT_EQ(OpenFileCount(), open_before);
    EXPECT_TRUE(Calls("buffer ").empty());
}

// File names on Linux depend on letter case, so the loader has to match the folders as well as the
// file name without regard to it.
TEST_F(WavLoaderTest, LetterCaseOfThePathDoesNotMatter) {
    root.Add("Avro Panel Click.wav");
    platform::SoundBuffer* buffer = LoadWavBuffer(
        std::string(sim_root_folder) + "\\ZARVELLE\\sounds\\zv146\\AVRO PANEL CLICK.WAV");
    EXPECT_NE(buffer, nullptr);
    platform::ReleaseSoundBuffer(buffer);
}

TEST_F(WavLoaderTest, NoDeviceLoadsNothing) {
    root.Add("t.wav");
    platform::ReleaseSoundDevice(direct_sound);
    // Cleared as well as released, or TearDown would release the same device a second time.
    direct_sound = nullptr;
    EXPECT_EQ(LoadWavBuffer(PathOf("t.wav")), nullptr);
}

}  // namespace
}  // namespace zvtest
