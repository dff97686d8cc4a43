#include "indicators/market/advance_decline.h"

namespace indicators_core::market::advance_decline {

Series advance_decline_line(View advances, View declines) {
    Series out(advances.size());
    double line = 0.0;
    for (std::size_t i = 0; i < advances.size(); ++i) {
        // Comparisons with NaN are false, so a NaN bar changes nothing.
        if (advances[i] > declines[i]) line += 1.0;
        else if (declines[i] > advances[i]) line -= 1.0;
        out[i] = line;
    }
    return out;
}

}  // namespace indicators_core::market::advance_decline
