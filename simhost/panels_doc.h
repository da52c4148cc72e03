// docs/panels.md, written from the module's own tables: every gauge of the gauge table with the
// size of its picture, and every clickable rectangle with the control it works and where a click
// reaches it. `simhost --panels FILE` writes it; scripts/test writes it afresh and compares.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "module_image.h"

namespace simhost {

// Writes the page; returns what the tables leave unsaid (a rectangle without a name, a keypad
// legend that matches no rectangle), each a line; empty when nothing is.
std::vector<std::string> WritePanelsDoc(const ModuleImage& module, std::ostream& out);

// docs/panel.cfg: an example panel configuration written from the same gauge table, every gauge
// in a window of its own at its picture's size (the driver gauge beside the two EFIS displays in
// the main window), and the pop-up windows the gauges open by ident. `simhost --panel-cfg FILE`
// writes it; scripts/check-panels writes it afresh and compares.
void WritePanelCfg(const ModuleImage& module, std::ostream& out);

}  // namespace simhost
