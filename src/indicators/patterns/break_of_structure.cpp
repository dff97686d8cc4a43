#include "indicators/patterns/break_of_structure.h"

#include "indicators/utils/equal_lengths.h"

namespace indicators_core::patterns::break_of_structure {

namespace {

using helpers::Indices;

enum class Mode { Horizontal, Trendline, Either };

// Lower-cases, then compares exactly. Folding ASCII letters alone is enough: the only non-ASCII
// characters whose full lower-case form holds an ASCII letter are U+0130 (which becomes "i"
// followed by a combining dot, never equal to a plain name) and the Kelvin sign (which becomes
// "k", a letter neither name has).
Mode mode_of(const std::optional<std::string>& text) {
    if (!text) return Mode::Horizontal;
    std::string lower = *text;
    for (char& ch : lower)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    if (lower == "trendline") return Mode::Trendline;
    if (lower == "either") return Mode::Either;
    return Mode::Horizontal;
}

// The swings of one side confirmed so far, and the trend line through the latest `points` of
// them. The line depends only on which swings are confirmed, so it is fitted again only when a
// new swing is confirmed (the same fit, the same result, as fitting it on every bar).
struct Swings {
    const Indices& pivots;
    View values;
    std::uint64_t points;
    std::size_t confirmed = 0;  // pivots[0 .. confirmed) are confirmed
    std::optional<helpers::Line> line;
    Indices latest;  // reused buffer of the swings the line goes through

    Swings(const Indices& p, View v, std::uint64_t k) : pivots(p), values(v), points(k) {}

    // Confirms every swing whose right-hand window ends before bar i.
    void advance(std::uint64_t i, std::uint64_t lookaround, bool with_line) {
        const std::size_t before = confirmed;
        while (confirmed < pivots.size() && pivots[confirmed] + lookaround < i) ++confirmed;
        if (!with_line || confirmed == before || confirmed < points) return;
        latest.assign(pivots.begin() + static_cast<std::ptrdiff_t>(confirmed - points),
                      pivots.begin() + static_cast<std::ptrdiff_t>(confirmed));
        line = fit_line(latest, values).line;
    }

    std::optional<double> level() const {
        if (confirmed == 0) return std::nullopt;
        return values[pivots[confirmed - 1]];
    }
    std::optional<double> line_at(std::uint64_t i) const {
        if (!line) return std::nullopt;
        return (*line)[0] * static_cast<double>(i) + (*line)[1];
    }
    // The two latest confirmed swings, in order, when falling (`falling`) or rising.
    bool last_two(bool falling) const {
        if (confirmed < 2) return false;
        const double a = values[pivots[confirmed - 2]], b = values[pivots[confirmed - 1]];
        return falling ? a > b : b > a;
    }
};

// The previous close at or below the level and the current one above it (NaN never crosses).
bool crosses_up(double previous, double current, std::optional<double> level) {
    return level && previous <= *level && *level < current;
}
bool crosses_down(double previous, double current, std::optional<double> level) {
    return level && current < *level && *level <= previous;
}

}  // namespace

error::SeriesResult break_of_structure(View highs, View lows, View closes, std::optional<std::uint32_t> lookaround,
                                       std::optional<std::string> mode, std::optional<std::uint32_t> trendline_points) {
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    const std::uint64_t L = lookaround.value_or(2);
    const Mode m = mode_of(mode);
    const std::uint64_t K = trendline_points.value_or(3);
    const std::uint64_t n = highs.size();
    Series out(n, 0.0);
    if (K < 2 || n < 2 * L + 5) return out;

    const Indices P = helpers::find_peaks_internal(highs, static_cast<std::uint32_t>(L));
    const Indices T = helpers::find_troughs_internal(lows, static_cast<std::uint32_t>(L));
    const bool lines = m != Mode::Horizontal, levels = m != Mode::Trendline;
    Swings peaks(P, highs, K), troughs(T, lows, K);
    for (std::uint64_t i = L + 1; i < n; ++i) {
        peaks.advance(i, L, lines);
        troughs.advance(i, L, lines);
        const double prev = closes[i - 1], cur = closes[i];
        bool up = false, down = false;
        if (levels) {
            up = crosses_up(prev, cur, peaks.level());
            down = crosses_down(prev, cur, troughs.level());
        }
        if (lines) {
            up = up || crosses_up(prev, cur, peaks.line_at(i));
            down = down || crosses_down(prev, cur, troughs.line_at(i));
        }
        if (up == down) continue;
        if (up) out[i] = peaks.last_two(true) && troughs.last_two(true) ? 2.0 : 1.0;
        else out[i] = peaks.last_two(false) && troughs.last_two(false) ? -2.0 : -1.0;
    }
    return out;
}

}  // namespace indicators_core::patterns::break_of_structure
