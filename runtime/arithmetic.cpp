// SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/arithmetic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace tervanel {
namespace {

// The enumerator's value is the bit index: Overflow is 1, DivisionByZero 2, InvalidOperation 4 and
// InvalidArgument 8.
unsigned bitOf(ArithmeticFault fault) {
    return 1u << static_cast<unsigned>(fault);
}

// Signed zeros, infinities and NaN have no normalised mantissa, so they are kept as they are, with
// exponent 0.
bool isSpecial(double value) {
    return value == 0 || !std::isfinite(value);
}

// std::ldexp takes an int; below this every exponent gives zero and above it infinity anyway.
int clampedExponent(std::int64_t exponent) {
    constexpr std::int64_t kLimit = 4096;
    return static_cast<int>(std::clamp(exponent, -kLimit, kLimit));
}

} // namespace

void FaultFlags::raise(ArithmeticFault fault) {
    raised_ |= bitOf(fault);
}

std::optional<ArithmeticFault> FaultFlags::check() {
    constexpr std::array kByPriority{ArithmeticFault::InvalidOperation,
                                     ArithmeticFault::DivisionByZero, ArithmeticFault::Overflow,
                                     ArithmeticFault::InvalidArgument};
    // The exchange clears every raised fault at once, including those ranked below the one
    // reported. With Overflow and DivisionByZero raised (value 3), DivisionByZero is returned and
    // Overflow is gone.
    const unsigned raised = std::exchange(raised_, 0u);
    const auto* found = std::ranges::find_if(
        kByPriority, [raised](ArithmeticFault fault) { return (raised & bitOf(fault)) != 0; });
    if (found == kByPriority.end())
        return std::nullopt;
    return *found;
}

WideFloat::WideFloat(double value) : mantissa_(value), exponent_(0) {
    if (!isSpecial(value)) {
        int exponent = 0;
        mantissa_ = std::frexp(value, &exponent);
        exponent_ = exponent;
    }
}

// Delegating normalises the mantissa first. A mantissa of 0.25 becomes 0.5 × 2^-1, and that -1 is
// added to the given exponent. Special mantissas keep exponent 0.
WideFloat::WideFloat(double mantissa, std::int64_t exponent) : WideFloat(mantissa) {
    if (!isSpecial(mantissa))
        exponent_ += exponent;
}

// Both mantissas lie in [0.5, 1), so their product and quotient are normal doubles: one
// correctly rounded double operation, then an exact renormalisation.
WideFloat WideFloat::times(WideFloat other) const {
    // For example, 3 is 0.75 × 2^2 and 6 is 0.75 × 2^3, so the product is 0.5625 × 2^5, which is
    // 18.
    return {mantissa_ * other.mantissa_, exponent_ + other.exponent_};
}

// This is exact because only the exponent changes. Zero, infinities and NaN keep exponent 0, since
// the constructor skips them.
WideFloat WideFloat::twice() const {
    return {mantissa_, exponent_ + 1};
}

WideFloat WideFloat::dividedBy(WideFloat divisor, FaultFlags& flags) const {
    if (divisor.isZero() || std::isnan(mantissa_) || std::isnan(divisor.mantissa_)) {
        // Any NaN operand is an invalid operation, as is 0/0.
        if (isZero() || std::isnan(mantissa_) || std::isnan(divisor.mantissa_)) {
            flags.raise(ArithmeticFault::InvalidOperation);
            return WideFloat(std::numeric_limits<double>::quiet_NaN());
        }
        flags.raise(ArithmeticFault::DivisionByZero);
        // The sign comes from both sign bits, so 1/-0 gives -infinity and -1/-0 gives +infinity.
        const double sign = std::copysign(1.0, mantissa_) * std::copysign(1.0, divisor.mantissa_);
        return WideFloat(sign * std::numeric_limits<double>::infinity());
    }
    // The mantissa quotient lies in (0.5, 2). For example, 0.5 / 0.75 = 0.666… is renormalised by
    // the constructor.
    return {mantissa_ / divisor.mantissa_, exponent_ - divisor.exponent_};
}

double WideFloat::toDouble(FaultFlags& flags) const {
    if (isSpecial(mantissa_))
        return mantissa_;
    constexpr std::int64_t kMaxExponent = std::numeric_limits<double>::max_exponent;
    // max_exponent is 1024, and because |mantissa| < 1, exponent 1024 is still finite: the largest
    // double is a mantissa just below 1 times 2^1024.
    if (exponent_ > kMaxExponent) {
        flags.raise(ArithmeticFault::Overflow);
        return std::copysign(std::numeric_limits<double>::infinity(), mantissa_);
    }
    // Below the double range, ldexp gives a subnormal or zero, and no fault is raised.
    return std::ldexp(mantissa_, clampedExponent(exponent_));
}

Result<std::int16_t> roundToInt16(double value) {
    const double below = std::floor(value);
    const double fraction = value - below; // exact for every double
    // fmod keeps the sign, so an odd negative floor gives -1, which is still non-zero. For
    // example, -2.5 has floor -3 (odd) and fraction 0.5, so it rounds up to -2.
    const bool belowIsOdd = std::fmod(below, 2.0) != 0;
    const double rounded = fraction > 0.5 || (fraction == 0.5 && belowIsOdd) ? below + 1 : below;
    // The test is written negated so that NaN, whose comparisons are all false, fails it. An
    // infinity gives a NaN fraction and stays infinite here.
    if (!(rounded >= -32768.0 && rounded <= 32767.0))
        return ArithmeticFault::Overflow;
    return static_cast<std::int16_t>(rounded);
}

Result<double> squareRoot(double value) {
    // -0 >= 0 holds, so -0 reaches sqrt and comes back as -0. NaN fails the comparison.
    if (!(value >= 0))
        return ArithmeticFault::InvalidArgument;
    return std::sqrt(value);
}

} // namespace tervanel
