#include "python/factors/runner.h"

#include <array>
#include <cstddef>
#include <utility>

#include "python/convert.h"
#include "python/records.h"
#include "python/to_py.h"

namespace hexlorin::factors {
namespace {

// One kind of record list: its parameter name, and how its converted items are read into the
// inputs (returning the record count for the emptiness test).
struct ListKind {
    std::string_view name;
    std::size_t (*read)(const json::Array& items, std::string_view name, FactorInputs& in);
};

template <class R, std::vector<R> FactorInputs::*Member>
std::size_t read_into(const json::Array& items, std::string_view name, FactorInputs& in) {
    in.*Member = read_records_arg<R>(items, name);
    return (in.*Member).size();
}

constexpr std::array<ListKind, 5> kListKinds{{
    {"fundamentals", read_into<FundamentalPoint, &FactorInputs::fundamentals>},
    {"prices", read_into<Bar, &FactorInputs::prices>},
    {"on_chain_data", read_into<OnChainDataPoint, &FactorInputs::on_chain_data>},
    {"prediction_data", read_into<PredictionMarketPoint, &FactorInputs::prediction_data>},
    {"reports", read_into<EarningsReportPoint, &FactorInputs::reports>},
}};

const ListKind* list_kind(std::string_view param) {
    for (const ListKind& k : kListKinds)
        if (k.name == param) return &k;
    return nullptr;
}

void read_number(const NumberSpec& spec, const Call& c, std::size_t i, FactorInputs& in) {
    switch (spec.kind) {
        case NumberKind::none:
            return;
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
    // Receive every list in signature order, each wholly converted before the next, then the
    // number that follows them.
    std::array<json::Array, kMaxParams> items;
    std::array<const ListKind*, kMaxParams> kinds{};
    std::size_t number_at = n;
    for (std::size_t i = 0; i < n; ++i) {
        kinds[i] = list_kind(c.param(i));
        if (kinds[i]) items[i] = record_list(c, i);
        else number_at = i;
    }
    FactorInputs in;
    if (number_at < n) read_number(row.number, c, number_at, in);
    // Read every list before any is tested for emptiness; the converted items are dropped as
    // soon as their records exist.
    std::array<std::size_t, kMaxParams> counts{};
    for (std::size_t i = 0; i < n; ++i) {
        if (!kinds[i]) continue;
        counts[i] = kinds[i]->read(items[i], c.param(i), in);
        json::Array().swap(items[i]);
    }
    for (std::size_t i = 0; i < n; ++i)
        if (kinds[i] && counts[i] == 0) err(std::string(c.param(i)) + " must not be empty");
    return to_py(row.rule(in));
}

}  // namespace hexlorin::factors
