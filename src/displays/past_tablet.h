// The PAST tablet display. Its tables, the message list and the refresh-rate application are with
// the systems that post the messages.
#pragma once

#include "systems/past_messages.h"
