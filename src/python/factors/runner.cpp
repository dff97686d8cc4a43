#include "python/factors/runner.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "python/convert.h"
#include "python/records.h"
#include "python/to_py.h"

namespace hexlorin::factors {
namespace {

// One kind of record list: its parameter name, how it is received and read into the inputs
// (keeping the first reader failure for later), and its record count.
struct ListKind {
    std::string_view name;
    std::optional<std::string> (*receive)(const Call& c, std::size_t i, FactorInputs& in);
    std::size_t (*count)(const FactorInputs& in);
};

template <class R, std::vector<R> FactorInputs::* Member>
constexpr ListKind list_of(std::string_view name) {
    return {name,
            [](const Call& c, std::size_t i, FactorInputs& in) {
                ReceivedRecords<R> got = receive_records<R>(c, i);
                in.*Member = std::move(got.records);
                return std::move(got.failure);
            },
            [](const FactorInputs& in) { return (in.*Member).size(); }};
}

constexpr std::array<ListKind, 5> kListKinds{{
    list_of<FundamentalPoint, &FactorInputs::fundamentals>("fundamentals"),
    list_of<Bar, &FactorInputs::prices>("prices"),
    list_of<OnChainDataPoint, &FactorInputs::on_chain_data>("on_chain_data"),
    list_of<PredictionMarketPoint, &FactorInputs::prediction_data>("prediction_data"),
    list_of<EarningsReportPoint, &FactorInputs::reports>("reports"),
}};

const ListKind* list_kind(std::string_view param) {
    for (const ListKind& k : kListKinds)
        if (k.name == param) return &k;
    return nullptr;
}

void read_number(const NumberSpec& spec, const Call& c, std::size_t i, FactorInputs& in) {
    switch (spec.kind) {
        case NumberKind::none: return;
        case NumberKind::u32:
            in.count = to_u32(c, i);
            if (!in.count && spec.has_default) in.count = spec.u32_default;
            return;
        case NumberKind::f64:
            in.span = to_f64(c, i);
            if (!in.span && spec.has_default) in.span = spec.f64_default;
            return;
    }
}

}  // namespace

PyObject* run_factor(const FactorRow& row, Call& c) {
    const std::size_t n = c.sig.count;
    // Receive every list in signature order, each wholly converted before the next (reading
    // as it goes, its first reader failure held back), then the number that follows them.
    FactorInputs in;
    std::array<const ListKind*, kMaxParams> kinds{};
    std::array<std::optional<std::string>, kMaxParams> failures;
    std::size_t number_at = n;
    for (std::size_t i = 0; i < n; ++i) {
        kinds[i] = list_kind(c.param(i));
        if (kinds[i]) failures[i] = kinds[i]->receive(c, i, in);
        else number_at = i;
    }
    if (number_at < n) read_number(row.number, c, number_at, in);
    // Every list is read before any is tested for emptiness.
    for (std::size_t i = 0; i < n; ++i)
        if (failures[i]) err("invalid " + std::string(c.param(i)) + ": " + *failures[i]);
    for (std::size_t i = 0; i < n; ++i)
        if (kinds[i] && kinds[i]->count(in) == 0) err(std::string(c.param(i)) + " must not be empty");
    return to_py(row.rule(in));
}

}  // namespace hexlorin::factors
