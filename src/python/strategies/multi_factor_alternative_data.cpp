/*
 * Exposes three paired screens from the alternative-data core, each over two record lists:
 * on-chain points with prediction-market quotes, prediction-market quotes with bars, and on-chain
 * points with bars.
 */
#include "python/strategies/multi_factor_alternative_data.h"

#include "python/strategies/fundamentals_frame.h"
#include "strategies/hexlorins/alternative_data.h"

namespace hexlorin {

namespace hs = strategies_core::hexlorins::strategies;

PyObject* py_alternative_data_strategy(Call& c) {
    return fundamentals::paired_screen<hs::OnChainDataPoint, hs::PredictionMarketPoint, hs::AlternativeDataConfig>(
        c, hs::alternative_data_strategy);
}

// Here the quotes are the first record type and Bar the second.
PyObject* py_event_driven_strategy(Call& c) {
    return fundamentals::paired_screen<hs::PredictionMarketPoint, hs::Bar, hs::EventDrivenConfig>(
        c, hs::event_driven_strategy);
}

PyObject* py_on_chain_confirmation_strategy(Call& c) {
    return fundamentals::paired_screen<hs::OnChainDataPoint, hs::Bar, hs::OnChainConfirmationConfig>(
        c, hs::on_chain_confirmation_strategy);
}

}  // namespace hexlorin
