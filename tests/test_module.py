"""The module's surface: function order, text signatures and argument binding."""
import pathlib
import pickle
import types

import numpy as np
import pytest

import hexlorin

SIGNATURES = [
    line.strip()
    for line in (pathlib.Path(__file__).parent / "data" / "signatures.txt").read_text().splitlines()
    if line.strip()
]
ORDER = [s.split("(", 1)[0] for s in SIGNATURES]
BY_NAME = {s.split("(", 1)[0]: s for s in SIGNATURES}
NOARGS = {
    "calculate_accumulation_distribution_warmup", "calculate_parabolic_sar_warmup", "get_strategy_registry",
    "get_all_categories", "get_strategy_defaults", "get_factor_registry", "get_all_factor_categories",
    "get_indicator_registry", "get_all_indicator_categories",
}


def test_all_follows_the_function_table_order():
    built = hexlorin.__all__
    assert isinstance(built, list)
    assert len(set(built)) == len(built)
    assert set(built) <= set(ORDER)
    assert built == [name for name in ORDER if name in set(built)]


def test_module_holds_only_the_functions():
    plain = set(dir(types.ModuleType("x"))) | {"__all__", "__file__", "__spec__", "__loader__", "__package__"}
    assert set(dir(hexlorin)) - plain == set(hexlorin.__all__)


@pytest.mark.parametrize("name", hexlorin.__all__)
def test_text_signature_and_identity(name):
    fn = getattr(hexlorin, name)
    sig = BY_NAME[name]
    assert fn.__name__ == name
    assert fn.__text_signature__ == sig[len(name):]
    assert fn.__module__ is None and fn.__self__ is None


def test_every_function_pickles_by_name():
    """A process pool sends the functions to its workers by pickling them: each comes back as
    the module's own function."""
    for name in hexlorin.__all__:
        fn = getattr(hexlorin, name)
        assert pickle.loads(pickle.dumps(fn)) is fn


def test_sma_doc_is_none():
    assert hexlorin.sma.__doc__ is None


def _raises(exc, text, fn, *args, **kwargs):
    with pytest.raises(exc) as info:
        fn(*args, **kwargs)
    assert str(info.value) == text
    return info.value


@pytest.mark.parametrize(
    "args, kwargs, text",
    [
        ((), {}, "sma() missing 1 required positional argument: 'values'"),
        (([1.0], 2, 3), {}, "sma() takes from 1 to 2 positional arguments but 3 were given"),
        (([1.0],), {"size": 2}, "sma() got an unexpected keyword argument 'size'"),
        (([1.0],), {"values": [1.0]}, "sma() got multiple values for argument 'values'"),
        # surplus positionals are reported before an unknown keyword
        (([1.0], 2, 3), {"zzz": 1}, "sma() takes from 1 to 2 positional arguments but 3 were given"),
        # keywords are examined in call order
        (([1.0],), {"zzz": 1, "values": 2}, "sma() got an unexpected keyword argument 'zzz'"),
        ((), {"period": 3}, "sma() missing 1 required positional argument: 'values'"),
    ],
)
def test_binding_errors(args, kwargs, text):
    _raises(TypeError, text, hexlorin.sma, *args, **kwargs)


@pytest.mark.parametrize(
    "args, kwargs, text",
    [
        ((), {}, "typical_price() missing 3 required positional arguments: 'highs', 'lows', and 'closes'"),
        (([1.0],), {}, "typical_price() missing 2 required positional arguments: 'lows' and 'closes'"),
        (([1.0],), {"closes": [1.0]}, "typical_price() missing 1 required positional argument: 'lows'"),
        (([1.0], [1.0], [1.0], [1.0]), {}, "typical_price() takes 3 positional arguments but 4 were given"),
    ],
)
def test_binding_errors_of_a_function_with_required_parameters_only(args, kwargs, text):
    _raises(TypeError, text, hexlorin.typical_price, *args, **kwargs)


def test_surplus_positional_arguments():
    _raises(TypeError, "get_strategy_by_id() takes 1 positional arguments but 2 were given",
            hexlorin.get_strategy_by_id, "a", "b")
    _raises(TypeError, "calculate_indicator_warmup() takes from 1 to 2 positional arguments but 3 were given",
            hexlorin.calculate_indicator_warmup, "a", None, None)


def test_keywords_bind_like_positions():
    x = np.array([3.0, 1.0, 4.0, 1.0, 5.0, 9.0])
    np.testing.assert_array_equal(hexlorin.sma(values=x, period=3), hexlorin.sma(x, 3))
    np.testing.assert_array_equal(hexlorin.sma(x, period=None), hexlorin.sma(x))


@pytest.mark.parametrize("name", sorted(NOARGS & set(hexlorin.__all__)))
def test_functions_without_parameters_refuse_arguments(name):
    with pytest.raises(TypeError):
        getattr(hexlorin, name)(1)
