// The GNS-XLS navigation computer gauge. Until its keypad and pages exist it shows nothing; on
// connect it reads the settings when no gauge has read them yet.
#include "frame/gauge_table.h"
#include "frame/settings.h"

ZV_EMPTY_GAUGE_ELEMENTS(GNSXLS)

void GnsXlsGaugeCallback(GaugeHeader*, int32_t service_id, uint32_t) {
    switch (service_id) {
        case kServiceConnect:
            if (airac_file_read == 0) ReadConfiguration();
            break;
        default:
            break;
    }
}
