// Publishing the cockpit's switch positions (and Lite mode, into "panel_mode") into their named
// variables in one pass: at start-up (the built-in defaults) and after every panel-state load (the
// restored positions).
#pragma once

void PublishSwitchState();
