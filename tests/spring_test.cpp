// SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/spring.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>

namespace tervanel {
namespace {

// The material name exactly as the list spells it. A name is matched code unit for code unit, so
// any change of case, accent or spacing is refused (see the unrecognised-material test).
constexpr std::u16string_view kAlloySteel = u"Aceros aleados";
// The prompt text from the material box. It is tested as one of the near misses that must be
// refused as a material.
constexpr std::u16string_view kPrompt = u"Elija el material del resorte";
// The reference spring: 8 coils, wire diameter 0.012 m, mean diameter 0.1 m and mass 400 kg. The
// fields are material, coils, wire diameter, mean diameter and mass, in that order.
const SpringInputs kExample{kAlloySteel, u"8", u"0.012", u"0.1", u"400"};

// Builds a fresh state whose N2 holds the inactive coils of the end type. calculate subtracts N2
// from the typed coils to get the active coils N. The tests show N2 = 0 for Plain, 1 for
// PlainAndGround, and 2 for both Squared and SquaredAndGround.
SpringState withEndType(EndType type) {
    SpringState state;
    state.N2 = inactiveCoils(type);
    return state;
}

// Worked numbers. N = 8 − 2 = 6. K = G·d⁴/(8·D³·N) = 79.3e9 · 2.0736e-8 / (8 · 0.001 · 6) ≈
// 34257.6 N/m. ω = √(2K/m) = √(68515.2/400) ≈ 13.0877 rad/s. W = ω/2π ≈ 2.083 Hz. The message
// shows K as 34257.6 even though the stored bits are one unit lower.
TEST(Spring, TheExampleSpringComesOutToTheLastBit) {
    SpringState state = withEndType(EndType::SquaredAndGround);
    const auto result = calculate(kExample, state, u".");
    ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.error().message);
    EXPECT_EQ(result.value(), u"La rigidez total del resorte es 34257.6 Nw/m; y la frecuencia "
                              u"natural es de 2.08297280969584 Hz");
    EXPECT_EQ(state.N, 6);
    EXPECT_EQ(state.G, 79'300'000'000.0);
    // Exact equality on purpose: the stored stiffness must be this very double, not just a value
    // close to it.
    EXPECT_EQ(state.K, 34257.59999999999);
    // W is stored in hertz. Multiplying back by 2π must give the recorded angular frequency
    // exactly, and so must the direct division on the next check.
    EXPECT_EQ(state.W * (2 * std::numbers::pi), 13.08770415313549);
    EXPECT_EQ(state.W, 13.08770415313549 / (2 * std::numbers::pi));
}

// The example typed with units, in any case, with a comma or an exponent, or with other words
// after the numbers, is the same spring to the last bit.
TEST(Spring, UnitsGiveTheSameSpringAsMetresAndKilograms) {
    // The reference run uses bare numbers, read as metres and kilograms. Every row below must give
    // the same message text and the same bits of K and W. Units are read in any case, so "Mm"
    // means millimetres and "G" means grams. A decimal comma is read even with "." as the
    // separator. Trailing words after the number are allowed. In "0.012 mmx" the value stays 0.012
    // m, so that word is not taken as millimetres.
    SpringState metres = withEndType(EndType::SquaredAndGround);
    const auto expected = calculate(kExample, metres, u".");
    ASSERT_TRUE(expected.ok());
    const SpringInputs rows[] = {
        // material  coils         d            D           m
        {kAlloySteel, u"8", u"12 mm", u"100 mm", u"400 kg"},
        {kAlloySteel, u"8", u"1,2 cm", u"10 cm", u"0,4 t"},
        {kAlloySteel, u"8", u"0.012 m", u"0,1M", u"400000 g"},
        {kAlloySteel, u"8", u"1.2e1MM", u"1e2 Mm", u"4e5G"},
        {kAlloySteel, u"8", u"12mm", u"0.1", u"0,4T"},
        {kAlloySteel, u"8 espiras", u"0.012 metros", u"0.1metro", u"400 kilos"},
        {kAlloySteel, u"8", u"0.012 mmx", u"0.1 mx", u"400 kgs"},
    };
    for (const SpringInputs& inputs : rows) {
        // Tags any failure with the wire-diameter text, which differs in every row.
        SCOPED_TRACE(::testing::PrintToString(std::u16string(inputs.wireDiameter)));
        SpringState state = withEndType(EndType::SquaredAndGround);
        const auto result = calculate(inputs, state, u".");
        ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.error().message);
        EXPECT_EQ(result.value(), expected.value());
        // K and W are compared as raw bits. This is stricter than ==, which would accept +0
        // against −0 and cannot confirm the same rounding after a unit conversion.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(state.K), std::bit_cast<std::uint64_t>(metres.K));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(state.W), std::bit_cast<std::uint64_t>(metres.W));
    }
}

// The third argument sets the decimal separator of the written numbers. With "," both K and the
// frequency come out with a comma, and the comma inputs give the same spring as the example.
TEST(Spring, ACommaIsADecimalPointInAndOut) {
    SpringState state = withEndType(EndType::SquaredAndGround);
    const auto result = calculate({kAlloySteel, u"8", u"0,012", u"0,1", u"400"}, state, u",");
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value(), u"La rigidez total del resorte es 34257,6 Nw/m; y la frecuencia "
                              u"natural es de 2,08297280969584 Hz");
}

// Each listed material must be accepted by its own name and must store its own shear modulus in G.
// The other inputs are those of the example.
TEST(Spring, EveryMaterialOfTheListIsRecognised) {
    for (const Material& material : kMaterials) {
        SpringState state = withEndType(EndType::Squared);
        SpringInputs inputs = kExample;
        inputs.material = material.name;
        ASSERT_TRUE(calculate(inputs, state, u".").ok())
            << ::testing::PrintToString(std::u16string(material.name));
        EXPECT_EQ(state.G, material.shearModulus);
    }
}

// Diameters whose fourth powers are far beyond the double range still give a finite stiffness.
TEST(Spring, HugeDiametersNeedNotOverflow) {
    SpringState state = withEndType(EndType::SquaredAndGround);
    const auto result = calculate({kAlloySteel, u"8", u"1e100", u"1e130", u"400"}, state, u".");
    ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.error().message);
    EXPECT_TRUE(std::isfinite(state.K));
    EXPECT_NEAR(state.K / 1.6520833333333333e19, 1.0, 1e-15);
}

// With Plain ends N2 is 0, so the typed coils are rounded straight into N: 7.5 goes to 8, 6.5 goes
// to 6, and 8.5 goes to 8. Only ties to even fits all three. "8,5" also shows the comma read as a
// decimal point.
TEST(Spring, RoundsTheActiveCoilsHalfToEven) {
    for (const auto& [coils, active] : {std::pair{u"7.5", 8}, {u"6.5", 6}, {u"8,5", 8}}) {
        SpringState state = withEndType(EndType::Plain);
        ASSERT_TRUE(calculate({kAlloySteel, coils, u"0.012", u"0.1", u"400"}, state, u".").ok());
        EXPECT_EQ(state.N, active);
    }
}

// One row of the fault table. The name labels the generated test, the inputs and end type drive
// calculate, and the kind and exact message are what the fault must carry.
struct FaultCase {
    const char* name;
    SpringInputs inputs;
    EndType endType;
    FaultKind kind;
    std::u16string_view message;
};

// gtest calls this to print a parameter. Rows then show up by their name instead of as a dump of
// their bytes.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

// Parameterised fixture; the instantiation further down feeds it every row of the fault table.
class SpringFault : public ::testing::TestWithParam<FaultCase> {};

// Only the kind and the message of the fault are checked here. What stays stored after a fault is
// covered by the separate tests at the end of the file.
TEST_P(SpringFault, StopsWithAMessageNamingTheInput) {
    const FaultCase& c = GetParam();
    SpringState state = withEndType(c.endType);
    const auto result = calculate(c.inputs, state, u".");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, c.kind);
    EXPECT_EQ(result.error().message, c.message);
}

// Shared by every row with 1 coil and Squared ends, where 1 − 2 = −1 active coils. The negative
// coils are reported before anything the stiffness or mass would cause.
constexpr std::u16string_view kOneActiveCoilLess =
    u"Argumento no válido: el número de espiras activas (espiras menos las inactivas del tipo de "
    u"extremo) es -1; revise el número de espiras y el tipo de extremo.";

// Rules these rows pin down. Faults found in the same step are joined into one message. Zero-mass
// checks precede the sign of the stiffness. A box with text but no number is quoted, and long text
// is cut with "…" before the character a surrogate pair forms. Blanks count as 0, and a typed zero
// such as "0 mm" or "&H0" is 0. A negative mass is named whether K is 0 or −0. N must fit in
// −32768..32767: 32770 − 2 = 32768 does not. For the frequency row, K ≈ 1.65e279 and 2K/m ≈
// 3.3e379 exceeds the double range.
const FaultCase kFaultCases[] = {
    {"EmptyBoxes",
     {kAlloySteel, u"", u"", u"", u""},
     EndType::Plain,
     FaultKind::InvalidOperation,
     u"Operación no válida: el diámetro del redondo es 0, el diámetro medio es 0 y el número de "
     u"espiras activas (espiras menos las inactivas del tipo de extremo) es 0."},
    {"TwoCoilsWithSquaredEnds",
     {kAlloySteel, u"2", u"0.012", u"0.1", u"400"},
     EndType::Squared,
     FaultKind::DivisionByZero,
     u"División por cero: el número de espiras activas (espiras menos las inactivas del tipo de "
     u"extremo) es 0."},
    {"ZeroMeanDiameter",
     {kAlloySteel, u"8", u"0.012", u"0", u"400"},
     EndType::Squared,
     FaultKind::DivisionByZero,
     u"División por cero: el diámetro medio es 0."},
    {"EmptyMass",
     {kAlloySteel, u"8", u"0.012", u"0.1", u""},
     EndType::Squared,
     FaultKind::DivisionByZero,
     u"División por cero: la masa es 0."},
    {"ZeroStiffnessAndMass",
     {kAlloySteel, u"8", u"0", u"0.1", u"0"},
     EndType::Squared,
     FaultKind::InvalidOperation,
     u"Operación no válida: la masa es 0 y la rigidez es 0."},
    {"OneCoilWithSquaredEnds",
     {kAlloySteel, u"1", u"0.012", u"0.1", u"400"},
     EndType::Squared,
     FaultKind::InvalidArgument,
     kOneActiveCoilLess},
    // Negative active coils are no spring, whatever the stiffness comes to: 0, an underflow, a
    // negative value or a division by zero.
    {"NegativeActiveCoilsWithNoWire",
     {kAlloySteel, u"1", u"0", u"0.1", u"400"},
     EndType::Squared,
     FaultKind::InvalidArgument,
     kOneActiveCoilLess},
    {"NegativeActiveCoilsWithAnUnderflowingStiffness",
     {kAlloySteel, u"1", u"1e-100", u"0.1", u"400"},
     EndType::Squared,
     FaultKind::InvalidArgument,
     kOneActiveCoilLess},
    {"NegativeActiveCoilsWithATinyNegativeStiffness",
     {kAlloySteel, u"1", u"1e-80", u"0.1", u"400"},
     EndType::Squared,
     FaultKind::InvalidArgument,
     kOneActiveCoilLess},
    {"NegativeActiveCoilsWithNoMeanDiameter",
     {kAlloySteel, u"1", u"0.012", u"0", u"400"},
     EndType::Squared,
     FaultKind::InvalidArgument,
     kOneActiveCoilLess},
    {"NegativeActiveCoilsWithNoMass",
     {kAlloySteel, u"1", u"0.012", u"0.1", u"0"},
     EndType::Squared,
     FaultKind::InvalidArgument,
     kOneActiveCoilLess},
    {"NegativeCoils",
     {kAlloySteel, u"-8", u"0.012", u"-0.1", u"400"},
     EndType::Plain,
     FaultKind::InvalidArgument,
     u"Argumento no válido: el número de espiras activas (espiras menos las inactivas del tipo de "
     u"extremo) es -8; revise el número de espiras y el tipo de extremo."},
    // A box that holds text but no number is named as such, never as a value of 0.
    {"NoNumberInTheMass",
     {kAlloySteel, u"8", u"0.012", u"0.1", u"cuatrocientos"},
     EndType::Squared,
     FaultKind::DivisionByZero,
     u"División por cero: no hay ningún número en la masa («cuatrocientos»)."},
    {"NoNumberInTheMassAndNoStiffness",
     {kAlloySteel, u"8", u"0", u"0.1", u"kg"},
     EndType::Squared,
     FaultKind::InvalidOperation,
     u"Operación no válida: no hay ningún número en la masa («kg») y la rigidez es 0."},
    {"NoNumberInEitherDiameter",
     {kAlloySteel, u"8", u"mm", u"&H", u"400"},
     EndType::Squared,
     FaultKind::InvalidOperation,
     u"Operación no válida: no hay ningún número en el diámetro del redondo («mm») y no hay "
     u"ningún número en el diámetro medio («&H»)."},
    {"NoNumberInTheCoilsWithPlainEnds",
     {kAlloySteel, u"ocho", u"0.012", u"0.1", u"400"},
     EndType::Plain,
     FaultKind::DivisionByZero,
     u"División por cero: no hay ningún número en el número de espiras («ocho»)."},
    {"NoNumberInTheCoilsWithSquaredEnds",
     {kAlloySteel, u"ocho", u"0.012", u"0.1", u"400"},
     EndType::Squared,
     FaultKind::InvalidArgument,
     u"Argumento no válido: el número de espiras activas (espiras menos las inactivas del tipo de "
     u"extremo) es -2; no hay ningún número en el número de espiras («ocho»)."},
    {"NoNumberInALongText",
     {kAlloySteel, u"8", u"0.012", u"0.1", u"la masa que lleva el eje delantero del coche"},
     EndType::Squared,
     FaultKind::DivisionByZero,
     u"División por cero: no hay ningún número en la masa («la masa que lleva el eje delantero "
     u"del c…»)."},
    {"NoNumberInALongTextCutBeforeASurrogatePair",
     {kAlloySteel, u"8", u"0.012", u"0.1",
      u"ninguno: ciento cuarenta kilos en total\U0001F697 y más"},
     EndType::Squared,
     FaultKind::DivisionByZero,
     u"División por cero: no hay ningún número en la masa («ninguno: ciento cuarenta kilos en "
     u"total…»)."},
    {"BlanksAreNoText",
     {kAlloySteel, u"8", u"0.012", u"0.1", u" \t "},
     EndType::Squared,
     FaultKind::DivisionByZero,
     u"División por cero: la masa es 0."},
    {"ATypedZeroIsZero",
     {kAlloySteel, u"8", u"0.012", u"0 mm", u"&H0"},
     EndType::Squared,
     FaultKind::DivisionByZero,
     u"División por cero: el diámetro medio es 0."},
    {"NegativeMeanDiameter",
     {kAlloySteel, u"8", u"0.012", u"-0.1", u"400"},
     EndType::Squared,
     FaultKind::InvalidArgument,
     u"Argumento no válido: la rigidez es negativa; revise el número de espiras, el tipo de "
     u"extremo y los diámetros."},
    {"NegativeMass",
     {kAlloySteel, u"8", u"0.012", u"0.1", u"-400"},
     EndType::Squared,
     FaultKind::InvalidArgument,
     u"Argumento no válido: la masa es negativa."},
    {"NegativeMassWithZeroStiffness",
     {kAlloySteel, u"8", u"0", u"0.1", u"-400"},
     EndType::Squared,
     FaultKind::InvalidArgument,
     u"Argumento no válido: la masa es negativa."},
    {"NegativeMassWithNegativeZeroStiffness",
     {kAlloySteel, u"8", u"0", u"-0.1", u"-400"},
     EndType::Squared,
     FaultKind::InvalidArgument,
     u"Argumento no válido: la masa es negativa."},
    {"NegativeStiffnessAndMass",
     {kAlloySteel, u"8", u"0.012", u"-0.1", u"-400"},
     EndType::Plain,
     FaultKind::InvalidArgument,
     u"Argumento no válido: la masa y la rigidez son negativas; revise el número de espiras, el "
     u"tipo de extremo y los diámetros."},
    {"NegativeStiffnessOverATinyMass", // 2K/m beyond the double range: the sign is the cause
     {kAlloySteel, u"8", u"1", u"-1", u"1e-300"},
     EndType::Squared,
     FaultKind::InvalidArgument,
     u"Argumento no válido: la rigidez es negativa; revise el número de espiras, el tipo de "
     u"extremo y los diámetros."},
    {"NegativeStiffnessOverAHugeMass", // 2K/m rounds to -0: still no frequency
     {kAlloySteel, u"8", u"1e-80", u"-1", u"1e300"},
     EndType::Squared,
     FaultKind::InvalidArgument,
     u"Argumento no válido: la rigidez es negativa; revise el número de espiras, el tipo de "
     u"extremo y los diámetros."},
    {"ZeroMassWithNegativeStiffness", // the checks for a zero mass come first
     {kAlloySteel, u"8", u"0.012", u"-0.1", u"0"},
     EndType::Squared,
     FaultKind::DivisionByZero,
     u"División por cero: la masa es 0."},
    {"NegativeZeroMass",
     {kAlloySteel, u"8", u"0.012", u"0.1", u"-0"},
     EndType::Squared,
     FaultKind::DivisionByZero,
     u"División por cero: la masa es 0."},
    {"NegativeZeroMassAndStiffness",
     {kAlloySteel, u"8", u"0", u"-0.1", u"-0"},
     EndType::Squared,
     FaultKind::InvalidOperation,
     u"Operación no válida: la masa es 0 y la rigidez es 0."},
    {"CoilsBeyondTheDoubleRange",
     {kAlloySteel, u"1e400", u"0.012", u"0.1", u"400"},
     EndType::Squared,
     FaultKind::Overflow,
     u"Desbordamiento: el número de espiras es demasiado grande."},
    {"CoilsBeyondSixteenBits",
     {kAlloySteel, u"32770", u"0.012", u"0.1", u"400"},
     EndType::Squared,
     FaultKind::Overflow,
     u"Desbordamiento: el número de espiras activas no está entre -32768 y 32767."},
    {"AMillimetreTooLarge",
     {kAlloySteel, u"8", u"0.012", u"1e312 mm", u"400"},
     EndType::Squared,
     FaultKind::Overflow,
     u"Desbordamiento: el diámetro medio es demasiado grande."},
    {"WireDiameterBeyondTheDoubleRange",
     {kAlloySteel, u"8", u"2e308", u"0.1", u"400"},
     EndType::Squared,
     FaultKind::Overflow,
     u"Desbordamiento: el diámetro del redondo es demasiado grande."},
    {"MeanDiameterBeyondTheDoubleRange",
     {kAlloySteel, u"8", u"0.012", u"-1e999", u"400"},
     EndType::Squared,
     FaultKind::Overflow,
     u"Desbordamiento: el diámetro medio es demasiado grande."},
    {"MassBeyondTheDoubleRange",
     {kAlloySteel, u"8", u"0.012", u"0.1", u"1e309"},
     EndType::Squared,
     FaultKind::Overflow,
     u"Desbordamiento: la masa es demasiado grande."},
    {"StiffnessBeyondTheDoubleRange",
     {kAlloySteel, u"8", u"1e200", u"1", u"400"},
     EndType::Squared,
     FaultKind::Overflow,
     u"Desbordamiento: la rigidez supera el mayor número representable; revise los diámetros."},
    {"FrequencyBeyondTheDoubleRange",
     {kAlloySteel, u"8", u"1", u"1e-90", u"1e-100"},
     EndType::Squared,
     FaultKind::Overflow,
     u"Desbordamiento: la frecuencia supera el mayor número representable; revise la masa."},
};

// Names each generated test after its row. gtest needs these names to be unique identifiers made
// of letters, digits and underscores, so a new row must follow that rule.
INSTANTIATE_TEST_SUITE_P(Cases, SpringFault, ::testing::ValuesIn(kFaultCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The name must match code unit for code unit; a near miss is refused, not computed with G = 0
// or with the modulus of the material recognised before.
TEST(Spring, AnUnrecognisedMaterialChangesNothing) {
    // Near misses of listed names: changed case, a trailing or leading space, and the prompt.
    // "Aleaciones de Níquel" with an accent is refused, while the unaccented spelling used in
    // later tests is accepted. The empty name is refused too.
    const std::u16string_view misses[] = {kPrompt,
                                          u"aceros aleados",
                                          u"Aceros aleados ",
                                          u" Aceros aleados",
                                          u"Acero inoxidable (Austenítico)",
                                          u"Aleaciones de Níquel",
                                          u""};
    // Each miss starts from a successful run of the example, so the state holds known values to
    // compare against.
    for (const std::u16string_view material : misses) {
        SpringState state = withEndType(EndType::SquaredAndGround);
        ASSERT_TRUE(calculate(kExample, state, u".").ok());
        const SpringState before = state;
        SpringInputs inputs = kExample;
        inputs.material = material;
        // Changing the coils means a run that wrongly went ahead would store N = 10 instead of 6,
        // and that difference would show.
        inputs.coils = u"12";
        const auto result = calculate(inputs, state, u".");
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().kind, FaultKind::UnrecognisedMaterial);
        EXPECT_EQ(result.error().message,
                  u"Material no reconocido: elija uno de los materiales de la lista; el nombre "
                  u"debe coincidir exactamente, con sus mayúsculas, acentos y espacios.");
        EXPECT_EQ(state.N, before.N);
        EXPECT_EQ(state.G, before.G);
        EXPECT_EQ(state.K, before.K);
        EXPECT_EQ(state.W, before.W);
    }
}

// A unit of another quantity changes nothing (neither the new material's G nor the new N is
// stored), whichever box holds it, even where another box would have stopped the calculation
// sooner; the first refused box in the calculation's order is named.
TEST(Spring, ARefusedUnitChangesNothing) {
    // Expected messages for a unit that belongs to another quantity, one per box. A coil count
    // takes no unit at all.
    constexpr std::u16string_view kCoilsRule =
        u"Unidad no válida: el número de espiras se escribe sin unidad.";
    constexpr std::u16string_view kWireRule =
        u"Unidad no válida: el diámetro del redondo se escribe en m, cm o mm.";
    constexpr std::u16string_view kMeanRule =
        u"Unidad no válida: el diámetro medio se escribe en m, cm o mm.";
    constexpr std::u16string_view kMassRule = u"Unidad no válida: la masa se escribe en kg, g o t.";
    // The material is left empty here and set on every row inside the loop. The rows only vary the
    // four number boxes.
    const struct {
        SpringInputs inputs;
        std::u16string_view message;
    } rows[] = {
        {{{}, u"8 m", u"0.012", u"0.1", u"400"}, kCoilsRule},
        {{{}, u"8mm", u"0.012", u"0.1", u"400"}, kCoilsRule},
        {{{}, u"8 KG", u"0.012", u"0.1", u"400"}, kCoilsRule},
        {{{}, u"8 t", u"0.012", u"0.1", u"400"}, kCoilsRule},
        {{{}, u"12", u"12 kg", u"0.1", u"400"}, kWireRule},
        {{{}, u"12", u"12 G", u"0.1", u"400"}, kWireRule},
        {{{}, u"12", u"1e400 t", u"0.1", u"400"}, kWireRule}, // the unit before the size
        {{{}, u"12", u"0.012", u"100 g", u"400"}, kMeanRule},
        {{{}, u"12", u"0.012", u"0,1 T", u"400"}, kMeanRule},
        {{{}, u"12", u"0.012", u"0.1", u"400 mm"}, kMassRule},
        {{{}, u"12", u"0.012", u"0.1", u"400 M"}, kMassRule},
        {{{}, u"12", u"0.012", u"0.1", u"40 cm"}, kMassRule},
        {{{}, u"1e400", u"0.012", u"0.1", u"-400 m"}, kMassRule}, // before a number too large
        {{{}, u"2", u"0.012", u"0.1", u"0 m"}, kMassRule},        // before a division by 0
        {{{}, u"8 g", u"12 kg", u"0.1", u"400 mm"}, kCoilsRule},
        {{{}, u"12", u"0.012", u"100 kg", u"400 mm"}, kMeanRule},
    };
    // Rows with several refused units expect the first in the order coils, wire diameter, mean
    // diameter, mass. Other rows show that every unit is checked before an oversized number,
    // before a division by zero, and before negative coils.
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(std::u16string(row.inputs.coils) + u"|" +
                                              std::u16string(row.inputs.wireDiameter) + u"|" +
                                              std::u16string(row.inputs.meanDiameter) + u"|" +
                                              std::u16string(row.inputs.mass)));
        SpringState state = withEndType(EndType::SquaredAndGround);
        ASSERT_TRUE(calculate(kExample, state, u".").ok());
        const SpringState before = state;
        SpringInputs inputs = row.inputs;
        // A listed material whose G (75.8e9) differs from the alloy steel's (79.3e9), so a G
        // stored before the refusal would show up.
        inputs.material = u"Aleaciones de Niquel";
        const auto result = calculate(inputs, state, u".");
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().kind, FaultKind::InvalidUnit);
        EXPECT_EQ(result.error().message, row.message);
        EXPECT_EQ(state.G, before.G);
        EXPECT_EQ(state.N, before.N);
        EXPECT_EQ(state.K, before.K);
        EXPECT_EQ(state.W, before.W);
    }
}

// A negative zero is no negative value: d = 0 over a negative D gives K = -0, and a frequency 0.
TEST(Spring, ANegativeZeroStiffnessIsNoNegativeSpring) {
    // With d = 0 and D = −0.1, the product 0 · positive / negative gives K = −0. The sign test
    // treats −0 as no negative value, so the run succeeds. Both K and the frequency are written as
    // 0, while the stored K keeps its sign bit.
    SpringState state = withEndType(EndType::Squared);
    const auto result = calculate({kAlloySteel, u"8", u"0", u"-0.1", u"400"}, state, u".");
    ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.error().message);
    EXPECT_EQ(result.value(),
              u"La rigidez total del resorte es 0 Nw/m; y la frecuencia natural es de 0 Hz");
    EXPECT_TRUE(std::signbit(state.K));
}

// A negative stiffness is stored before the frequency step refuses it, as every stored value
// stays stored after a later fault; the frequency keeps the last one computed.
TEST(Spring, ANegativeStiffnessStaysStored) {
    // With 3 coils and Squared ends, N = 1, so this K is the stiffness of one active coil.
    SpringState state = withEndType(EndType::Squared);
    ASSERT_TRUE(calculate({kAlloySteel, u"3", u"0.012", u"0.1", u"400"}, state, u".").ok());
    const double oneCoil = state.K;
    const double previousW = state.W;
    // With 1 coil, N = −1. K depends on N only through the divisor, so it becomes exactly −oneCoil
    // and is stored even though this run fails. W is not recomputed and keeps the previous run's
    // value.
    ASSERT_FALSE(calculate({kAlloySteel, u"1", u"0.012", u"0.1", u"400"}, state, u".").ok());
    EXPECT_EQ(state.N, -1);
    EXPECT_EQ(state.K, -oneCoil);
    EXPECT_EQ(state.W, previousW);
}

// What was stored before a fault stays stored; the stiffness is stored before it is checked.
TEST(Spring, AFaultKeepsWhatWasStoredBeforeIt) {
    // A successful example run first, so W holds a known frequency to compare against.
    SpringState state = withEndType(EndType::Squared);
    ASSERT_TRUE(calculate(kExample, state, u".").ok());
    const double previousW = state.W;

    SpringInputs inputs = kExample;
    inputs.material = u"Aleaciones de Niquel";
    inputs.coils = u"2";
    // With 2 coils and Squared ends, N = 0. Dividing by zero in doubles gives K = +∞, which is
    // stored along with the new G before the fault is raised. N2 is only read, never changed.
    ASSERT_FALSE(calculate(inputs, state, u".").ok());
    EXPECT_EQ(state.G, 75'800'000'000.0);
    EXPECT_EQ(state.N, 0);
    EXPECT_EQ(state.K, std::numeric_limits<double>::infinity());
    EXPECT_EQ(state.W, previousW);
    EXPECT_EQ(state.N2, 2);
}

// With PlainAndGround, N2 is 1, so the 8 typed coils give N = 7. calculate leaves N2 as it finds
// it, so a second run on the same state gives the same N.
TEST(Spring, TheEndTypeCarriesOverBetweenCalculations) {
    SpringState state = withEndType(EndType::PlainAndGround);
    for (int run = 0; run < 2; ++run) {
        const auto result = calculate(kExample, state, u".");
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(state.N, 7);
        EXPECT_EQ(state.N2, 1);
    }
}

} // namespace
} // namespace tervanel
