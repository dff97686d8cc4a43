/*
 * Four independent ratio rules over one filing's fields, sharing no state; each divides one
 * reported figure by another.
 */
#include "factors/solvency.h"

namespace factors_core::solvency::rules {

std::optional<double> current_ratio(const FundamentalPointData& d) {
    if (!d.current_assets || !d.current_liabilities) return {};
    // Only an exact zero is rejected, so negative current liabilities give a negative ratio.
    if (*d.current_liabilities == 0) return {};
    return *d.current_assets / *d.current_liabilities;
}

std::optional<double> debt_to_assets(const FundamentalPointData& d) {
    if (!d.total_liabilities || !d.total_assets) return {};
    if (*d.total_assets == 0) return {};
    return *d.total_liabilities / *d.total_assets;
}

std::optional<double> interest_coverage(const FundamentalPointData& d) {
    // The fallback goes by presence: an operating income of 0 is not replaced.
    const auto numerator = d.operating_income ? d.operating_income : d.net_income;
    if (!d.interest_expense || !numerator) return {};
    // A zero numerator withholds the point while a negative one gives a negative cover; interest
    // expense must be strictly positive, which also rejects NaN.
    if (*numerator == 0 || !(*d.interest_expense > 0)) return {};
    return *numerator / *d.interest_expense;
}

std::optional<double> tangible_asset_ratio(const FundamentalPointData& d) {
    if (!d.property_plant_equipment || !d.total_assets) return {};
    if (!(*d.total_assets > 0)) return {};
    return *d.property_plant_equipment / *d.total_assets;
}

}  // namespace factors_core::solvency::rules
