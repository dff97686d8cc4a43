// The lookup table of the fundamental screens' metadata and defaults builders, by the Python
// function's name. One defaults builder may stand under several names.
#include <array>

#include "strategies/fundamentals/factor_value.h"
#include "strategies/fundamentals/frame.h"
#include "strategies/fundamentals/price_value.h"
#include "strategies/fundamentals/value_checklists.h"

namespace strategies_core::fundamentals {
namespace {

namespace v = value;

constexpr ScreenRow kRows[] = {
    {"value_strategy", v::value_strategy_metadata, v::value_strategy_defaults},
    {"classic_value_strategy", v::classic_value_strategy_metadata, v::classic_value_strategy_defaults},
    {"benjamin_graham_strategy", v::benjamin_graham_strategy_metadata, v::bill_miller_strategy_defaults},
    {"bill_miller_strategy", v::bill_miller_strategy_metadata, v::bill_miller_strategy_defaults},
    {"john_templeton_strategy", v::john_templeton_strategy_metadata, v::bill_miller_strategy_defaults},
    {"walter_schloss_strategy", v::walter_schloss_strategy_metadata, v::bill_miller_strategy_defaults},
    {"intrinsic_value_multi_metric_strategy", v::intrinsic_value_multi_metric_strategy_metadata,
     v::intrinsic_value_multi_metric_strategy_defaults},
    {"margin_of_safety_target_price_strategy", v::margin_of_safety_target_price_strategy_metadata,
     v::margin_of_safety_target_price_strategy_defaults},
};

}  // namespace

std::span<const ScreenRow> screen_rows() { return kRows; }

}  // namespace strategies_core::fundamentals
