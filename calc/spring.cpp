// SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/spring.h"

#include "runtime/arithmetic.h"
#include "runtime/number_text.h"

#include <algorithm>
#include <numbers>
#include <optional>

namespace tervanel {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi; // exact: doubling only moves the exponent

std::u16string_view nameOf(FaultKind kind) {
    switch (kind) {
    case FaultKind::Overflow:
        return u"Desbordamiento";
    case FaultKind::DivisionByZero:
        return u"División por cero";
    case FaultKind::InvalidOperation:
        return u"Operación no válida";
    case FaultKind::InvalidArgument:
        return u"Argumento no válido";
    case FaultKind::InvalidUnit:
        return u"Unidad no válida";
    case FaultKind::UnrecognisedMaterial:
        break;
    }
    return u"Material no reconocido";
}

FaultKind kindOf(ArithmeticFault fault) {
    switch (fault) {
    case ArithmeticFault::DivisionByZero:
        return FaultKind::DivisionByZero;
    case ArithmeticFault::InvalidOperation:
        return FaultKind::InvalidOperation;
    case ArithmeticFault::InvalidArgument:
        return FaultKind::InvalidArgument;
    case ArithmeticFault::Overflow:
        break;
    }
    return FaultKind::Overflow;
}

Fault makeFault(FaultKind kind, std::u16string_view detail) {
    std::u16string message(nameOf(kind));
    message += u": ";
    message += detail;
    message += u'.';
    return {kind, std::move(message)};
}

std::optional<double> shearModulusOf(std::u16string_view name) {
    const auto* found = std::ranges::find(kMaterials, name, &Material::name);
    if (found == kMaterials.end())
        return std::nullopt;
    return found->shearModulus;
}

// A box of the window: the unit symbols it takes, and what to say when it holds a refused one
// or a value beyond the double range.
struct Box {
    std::span<const UnitSuffix> units;
    std::u16string_view unitRule;
    std::u16string_view tooLarge;
};

constexpr Box kCoilsBox{
    {}, u"el número de espiras se escribe sin unidad", u"el número de espiras es demasiado grande"};
constexpr Box kWireDiameterBox{kLengthUnits, u"el diámetro del redondo se escribe en m, cm o mm",
                               u"el diámetro del redondo es demasiado grande"};
constexpr Box kMeanDiameterBox{kLengthUnits, u"el diámetro medio se escribe en m, cm o mm",
                               u"el diámetro medio es demasiado grande"};
constexpr Box kMassBox{kMassUnits, u"la masa se escribe en kg, g o t",
                       u"la masa es demasiado grande"};

bool takes(const Box& box, const UnitSuffix& unit) {
    return std::ranges::any_of(
        box.units, [&unit](const UnitSuffix& own) { return own.symbol == unit.symbol; });
}

// Every symbol is looked for in every box, so that one of another quantity is refused rather
// than ignored; a refused symbol is its fault even when the number is also too large.
Result<double, Fault> readBox(std::u16string_view text, const Box& box) {
    const NumberReading reading = readNumber(text, kUnitSymbols);
    if (reading.unit && !takes(box, kUnitSymbols[*reading.unit]))
        return makeFault(FaultKind::InvalidUnit, box.unitRule);
    if (!reading.value.ok())
        return makeFault(FaultKind::Overflow, box.tooLarge);
    return reading.value.value();
}

// All four boxes are read before anything is stored, so that a refused unit in any of them
// changes nothing; a value too large is a fault only when the calculation comes to it.
struct Readings {
    Result<double, Fault> coils;
    Result<double, Fault> wireDiameter;
    Result<double, Fault> meanDiameter;
    Result<double, Fault> mass;
};

Readings readBoxes(const SpringInputs& inputs) {
    return {readBox(inputs.coils, kCoilsBox), readBox(inputs.wireDiameter, kWireDiameterBox),
            readBox(inputs.meanDiameter, kMeanDiameterBox), readBox(inputs.mass, kMassBox)};
}

std::optional<Fault> refusedUnit(const Readings& readings) {
    for (const auto* reading :
         {&readings.coils, &readings.wireDiameter, &readings.meanDiameter, &readings.mass}) {
        if (!reading->ok() && reading->error().kind == FaultKind::InvalidUnit)
            return reading->error();
    }
    return std::nullopt;
}

// A text cut to what a message box line can hold, never inside a surrogate pair.
std::u16string_view shortened(std::u16string_view text) {
    constexpr std::size_t kLongest = 40;
    if (text.size() <= kLongest)
        return text;
    std::size_t cut = kLongest;
    if (text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF)
        --cut;
    return text.substr(0, cut);
}

// Text that is neither empty nor only blanks, and yet holds no number: it reads as 0, and a
// message that said "es 0" would contradict what was typed.
bool holdsNoNumber(std::u16string_view text) {
    return !isBlank(text) && !readNumber(text, kUnitSymbols).found;
}

// "la masa es 0", or, when the box holds no number, "no hay ningún número en la masa
// («cuatrocientos»)".
std::u16string zeroClause(std::u16string_view subject, std::u16string_view text) {
    std::u16string clause;
    if (holdsNoNumber(text)) {
        const std::u16string_view shown = shortened(text);
        clause = u"no hay ningún número en ";
        clause += subject;
        clause += u" («";
        clause += shown;
        clause += shown.size() < text.size() ? u"…»)" : u"»)";
    } else {
        clause = subject;
        clause += u" es 0";
    }
    return clause;
}

// "a", "a y b", "a, b y c": the inputs whose zero stopped the stiffness. Active coils are 0 with
// a coils box that holds no number only with plain ends, so the box alone is named then.
std::u16string zeroInputs(const SpringInputs& inputs, double wireDiameter, double meanDiameter,
                          std::int16_t activeCoils) {
    std::u16string clauses[3];
    std::size_t count = 0;
    if (wireDiameter == 0)
        clauses[count++] = zeroClause(u"el diámetro del redondo", inputs.wireDiameter);
    if (meanDiameter == 0)
        clauses[count++] = zeroClause(u"el diámetro medio", inputs.meanDiameter);
    if (activeCoils == 0)
        clauses[count++] =
            holdsNoNumber(inputs.coils)
                ? zeroClause(u"el número de espiras", inputs.coils)
                : u"el número de espiras activas (espiras menos las inactivas del tipo de "
                  u"extremo) es 0";
    std::u16string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            text += i + 1 == count ? u" y " : u", ";
        text += clauses[i];
    }
    return text;
}

// Fewer coils than the end type leaves inactive: no spring, whatever the stiffness came to.
Fault negativeActiveCoils(const SpringInputs& inputs, std::int16_t activeCoils) {
    std::u16string detail = u"el número de espiras activas (espiras menos las inactivas del tipo "
                            u"de extremo) es ";
    detail += writeNumber(activeCoils, u".");
    if (holdsNoNumber(inputs.coils))
        detail += u"; " + zeroClause(u"el número de espiras", inputs.coils);
    else
        detail += u"; revise el número de espiras y el tipo de extremo";
    return makeFault(FaultKind::InvalidArgument, detail);
}

std::optional<Fault> storeStiffness(const SpringInputs& inputs, double wireDiameter,
                                    double meanDiameter, SpringState& state) {
    const WideFloat d(wireDiameter);
    const WideFloat D(meanDiameter);
    const WideFloat numerator = d.times(d).times(d).times(d).times(WideFloat(state.G));
    const WideFloat denominator =
        D.times(WideFloat(8)).times(D).times(D).times(WideFloat(static_cast<double>(state.N)));
    FaultFlags flags;
    state.K = numerator.dividedBy(denominator, flags).toDouble(flags);
    const std::optional<ArithmeticFault> fault = flags.check();
    if (!fault)
        return std::nullopt;
    if (*fault == ArithmeticFault::Overflow)
        return makeFault(FaultKind::Overflow, u"la rigidez supera el mayor número representable; "
                                              u"revise los diámetros");
    return makeFault(kindOf(*fault), zeroInputs(inputs, wireDiameter, meanDiameter, state.N));
}

// A negative zero is no negative value.
std::optional<std::u16string> negativeInputs(double stiffness, double mass) {
    constexpr std::u16string_view kCheckTheSpring =
        u"; revise el número de espiras, el tipo de extremo y los diámetros";
    if (stiffness < 0)
        return std::u16string(mass < 0 ? u"la masa y la rigidez son negativas"
                                       : u"la rigidez es negativa") +
               std::u16string(kCheckTheSpring);
    if (mass < 0)
        return u"la masa es negativa";
    return std::nullopt;
}

std::optional<Fault> storeFrequency(std::u16string_view massText, double mass, SpringState& state) {
    FaultFlags flags;
    const double quotient =
        WideFloat(state.K).twice().dividedBy(WideFloat(mass), flags).toDouble(flags);
    const std::optional<ArithmeticFault> fault = flags.check();
    if (fault == ArithmeticFault::DivisionByZero)
        return makeFault(FaultKind::DivisionByZero, zeroClause(u"la masa", massText));
    if (fault == ArithmeticFault::InvalidOperation)
        return makeFault(FaultKind::InvalidOperation,
                         zeroClause(u"la masa", massText) + u" y la rigidez es 0");
    // Before the size of the quotient: a negative spring has no frequency, however large.
    if (const auto negative = negativeInputs(state.K, mass))
        return makeFault(FaultKind::InvalidArgument, *negative);
    if (fault)
        return makeFault(FaultKind::Overflow, u"la frecuencia supera el mayor número "
                                              u"representable; revise la masa");
    // Neither operand is negative now, so neither is the quotient: the root always exists.
    state.W = squareRoot(quotient).value() / kTwoPi;
    return std::nullopt;
}

} // namespace

Result<std::u16string, Fault> calculate(const SpringInputs& inputs, SpringState& state,
                                        std::u16string_view decimalSeparator) {
    const std::optional<double> modulus = shearModulusOf(inputs.material);
    if (!modulus)
        return makeFault(FaultKind::UnrecognisedMaterial,
                         u"elija uno de los materiales de la lista; el nombre debe coincidir "
                         u"exactamente, con sus mayúsculas, acentos y espacios");
    const Readings read = readBoxes(inputs);
    if (auto refused = refusedUnit(read))
        return *refused;
    state.G = *modulus;

    if (!read.coils.ok())
        return read.coils.error();
    // A double less a count of at most 2 stays within the double range: no wide arithmetic.
    const Result<std::int16_t> activeCoils = roundToInt16(read.coils.value() - state.N2);
    if (!activeCoils.ok())
        return makeFault(FaultKind::Overflow,
                         u"el número de espiras activas no está entre -32768 y 32767");
    state.N = activeCoils.value();

    if (!read.wireDiameter.ok())
        return read.wireDiameter.error();
    if (!read.meanDiameter.ok())
        return read.meanDiameter.error();
    const std::optional<Fault> stiffnessFault =
        storeStiffness(inputs, read.wireDiameter.value(), read.meanDiameter.value(), state);
    if (state.N < 0)
        return negativeActiveCoils(inputs, state.N);
    if (stiffnessFault)
        return *stiffnessFault;

    if (!read.mass.ok())
        return read.mass.error();
    if (auto fault = storeFrequency(inputs.mass, read.mass.value(), state))
        return *fault;

    return resultSentence(state.K, state.W, decimalSeparator);
}

std::u16string resultSentence(double stiffness, double frequency,
                              std::u16string_view decimalSeparator) {
    return u"La rigidez total del resorte es " + writeNumber(stiffness, decimalSeparator) +
           u" Nw/m; y la frecuencia natural es de " + writeNumber(frequency, decimalSeparator) +
           u" Hz";
}

} // namespace tervanel
