// The GNS-XLS scratchpad editor: the one routine through which keys change the entry line.
#pragma once

#include <cstdint>

// The key text that deletes the scratchpad's last character.
inline constexpr const char* kGnsXlsDeleteKey = "*1";

// Types one key (a one-character text, or kGnsXlsDeleteKey) into gnsxls_scratchpad while an
// entry is pending, then brings the text to its field width: 6 characters, 10 on SAVE ACTIVE
// FPL, and on the FPL page one more than a "#...+" text of six or more, at most 12. With
// `pad_only` 1 no key is typed: the text is only brought to its width. On the TUNE page the
// frequency fields keep a "." in the fourth place and the ADF field is right-aligned digits
// with a "." before the last one. Every call drops a GNLU HOLD AT leg not yet used.
void EditGnsXlsScratchpad(const char* key, int32_t pad_only);
