// SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_fixture.h"

#include <QAccessible>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <vector>

namespace {

// Runs the event loop until something ends it; a failsafe ends it with 1 after five seconds.
int runEventLoopWhile(Form1& form, const std::function<void()>& action) {
    QTimer::singleShot(0, &form, action);
    QTimer::singleShot(5000, &form, [] { QCoreApplication::exit(1); });
    return QApplication::exec();
}

class Form1Events : public WindowTest {
protected:
    QStringList texts() const {
        return {materialEdit()->text(), control<QLineEdit>("text2")->text(),
                control<QLineEdit>("text3")->text(), control<QLineEdit>("text4")->text(),
                control<QLineEdit>("Text1")->text()};
    }
};

// Options clicked in order, the inputs typed, and what "Calcular" then shows: the sentence, or
// the message of the fault's box.
struct Scenario {
    const char* name;
    std::vector<const char*> optionsClicked;
    Inputs inputs;
    const char* expected;
};

const Scenario kScenarios[] = {
    {"TheExample", {"Option4"}, {}, kExampleSentence},
    {"NoOptionYetCountsAsPlainEnds",
     {},
     {},
     "La rigidez total del resorte es 25693.2 Nw/m; y la frecuencia natural es de "
     "1.80390736858885 Hz"},
    {"TheLastOptionClickedCounts",
     {"Option3", "Option5"},
     {},
     "La rigidez total del resorte es 29363.6571428571 Nw/m; y la frecuencia natural es de "
     "1.92845809449612 Hz"},
    {"SquaredThenSquaredAndGroundKeepsTwo", {"Option3", "Option4"}, {}, kExampleSentence},
    {"BackToPlainEnds",
     {"Option4", "Option2"},
     {},
     "La rigidez total del resorte es 25693.2 Nw/m; y la frecuencia natural es de "
     "1.80390736858885 Hz"},
    {"ACommaReadsAsTheDecimalPoint",
     {"Option4"},
     {.wireDiameter = "0,012", .meanDiameter = "0,1"},
     kExampleSentence},
    {"TheExampleTypedWithUnits",
     {"Option4"},
     {.wireDiameter = "12 mm", .meanDiameter = "100 mm", .mass = "400 kg"},
     kExampleSentence},
    {"OtherUnitsInAnyCase",
     {"Option4"},
     {.coils = "8 espiras", .wireDiameter = "1,2 CM", .meanDiameter = "0,1 M", .mass = "0,4 t"},
     kExampleSentence},
};

TEST_F(Form1Events, CalcularShowsTheSentence) {
    for (const Scenario& scenario : kScenarios) {
        SCOPED_TRACE(scenario.name);
        openForm();
        for (const char* option : scenario.optionsClicked)
            click(option);
        enter(scenario.inputs);
        EXPECT_FALSE(calculate().shown);
        EXPECT_EQ(result(), QString::fromUtf8(scenario.expected));
    }
}

// The result can be selected with the mouse, to copy it, without taking the focus.
TEST_F(Form1Events, TheResultCanBeSelected) {
    click("Option4");
    enter({});
    calculate();
    auto* label = control<QLabel>("Label6");
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(1, 5));
    QTest::mouseMove(label, QPoint(120, 5));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(120, 5));
    EXPECT_TRUE(label->selectedText().startsWith(QStringLiteral("La rigidez")))
        << label->selectedText().toStdString();
    EXPECT_NE(QApplication::focusWidget(), label);
}

TEST_F(Form1Events, CalcularTwiceShowsTheSameSentence) {
    click("Option4");
    enter({});
    calculate();
    calculate();
    EXPECT_EQ(result(), QString::fromUtf8(kExampleSentence));
}

// The first end type is chosen at start, so the arrow keys move the choice along the group from
// the first press, and the end type the keyboard shows is the one computed.
TEST_F(Form1Events, TheKeyboardChoosesTheEndType) {
    const struct {
        const char* chosen;
        Qt::Key key;
        std::int16_t N2;
    } presses[] = {
        // chosen   key            N2
        {"Option3", Qt::Key_Down, 2},  {"Option4", Qt::Key_Down, 2}, {"Option5", Qt::Key_Down, 1},
        {"Option4", Qt::Key_Up, 2},    {"Option3", Qt::Key_Up, 2},   {"Option2", Qt::Key_Up, 0},
        {"Option2", Qt::Key_Space, 0},
    };
    ASSERT_EQ(QApplication::focusWidget(), control("Option2"));
    ASSERT_TRUE(control<QRadioButton>("Option2")->isChecked());
    for (const auto& press : presses) {
        QTest::keyClick(QApplication::focusWidget(), press.key);
        EXPECT_TRUE(control<QRadioButton>(press.chosen)->isChecked()) << press.chosen;
        EXPECT_EQ(form->state().N2, press.N2) << press.chosen;
    }
}

// The decimal separator is the user's locale's, QLocale::system(), whatever the process's
// default locale says; CTest runs this again under a Spanish and a German locale (a comma).
TEST_F(Form1Events, TheUsersLocaleWritesTheResult) {
    const QString separator = QLocale::system().decimalPoint();
    if (qEnvironmentVariable("LC_ALL").startsWith(QStringLiteral("es")) ||
        qEnvironmentVariable("LC_ALL").startsWith(QStringLiteral("de"))) {
        EXPECT_EQ(separator, QStringLiteral(","));
    }
    const QString expected = QString::fromUtf8(kExampleSentence).replace(u'.', separator);
    const QLocale previous;
    for (const QLocale& other : {QLocale(QLocale::Spanish, QLocale::Spain),
                                 QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(other.name().toStdString());
        QLocale::setDefault(other);
        openForm();
        click("Option4");
        enter({.wireDiameter = "0,012", .meanDiameter = "0,1"});
        calculate();
        EXPECT_EQ(result(), expected);
    }
    QLocale::setDefault(previous);
}

// Return and the keypad's Enter press the focused button, as Space does.
TEST_F(Form1Events, EnterPressesTheFocusedButton) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } enterKeys[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& enterKey : enterKeys) {
        SCOPED_TRACE(enterKey.key);
        openForm();
        click("Option4");
        enter({});
        control("Command1")->setFocus();
        QTest::keyClick(control("Command1"), enterKey.key, enterKey.modifiers);
        EXPECT_EQ(result(), QString::fromUtf8(kExampleSentence));

        control("Command2")->setFocus();
        EXPECT_EQ(runEventLoopWhile(*form,
                                    [&] {
                                        QTest::keyClick(control("Command2"), enterKey.key,
                                                        enterKey.modifiers);
                                    }),
                  0);
    }
}

// Neither button is the window's default or its cancel button: Enter in a box presses nothing,
// and Escape presses nothing anywhere.
TEST_F(Form1Events, EnterElsewhereAndEscapePressNothing) {
    const struct {
        const char* focused;
        Qt::Key key;
    } presses[] = {
        {"Text1", Qt::Key_Return}, {"text2", Qt::Key_Enter},     {"Option4", Qt::Key_Return},
        {"Text1", Qt::Key_Escape}, {"Command1", Qt::Key_Escape}, {"Command2", Qt::Key_Escape},
    };
    click("Option4");
    enter({});
    for (const auto& press : presses) {
        SCOPED_TRACE(press.focused);
        control(press.focused)->setFocus();
        const int ended = runEventLoopWhile(*form, [&] {
            QTest::keyClick(QApplication::focusWidget(), press.key);
            QTimer::singleShot(100, form.get(), [] { QCoreApplication::exit(2); });
        });
        EXPECT_EQ(ended, 2) << "the program ended";
        EXPECT_EQ(result(), QString());
        EXPECT_TRUE(form->isVisible());
    }
}

// Typing, picking a material and moving the focus calculate nothing.
TEST_F(Form1Events, OnlyCalcularCalculates) {
    enter({});
    auto* combo = control<QComboBox>("Combo1");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(result(), QString());
    EXPECT_EQ(form->state().K, 0.0);
    EXPECT_EQ(form->state().G, 0.0);
}

constexpr const char* kOneActiveCoilLess =
    "Argumento no válido: el número de espiras activas (espiras menos las inactivas del tipo de "
    "extremo) es -1; revise el número de espiras y el tipo de extremo.";

const Scenario kFaults[] = {
    {"EmptyBoxes",
     {"Option2"},
     {.coils = "", .wireDiameter = "", .meanDiameter = "", .mass = ""},
     "Operación no válida: el diámetro del redondo es 0, el diámetro medio es 0 y el número de "
     "espiras activas (espiras menos las inactivas del tipo de extremo) es 0."},
    {"ThePrompt",
     {"Option4"},
     {.material = "Elija el material del resorte"},
     "Material no reconocido: elija uno de los materiales de la lista; el nombre debe coincidir "
     "exactamente, con sus mayúsculas, acentos y espacios."},
    {"EmptyMass", {"Option4"}, {.mass = ""}, "División por cero: la masa es 0."},
    {"OneCoilWithSquaredEnds", {"Option3"}, {.coils = "1"}, kOneActiveCoilLess},
    {"OneCoilWithSquaredEndsAndNoWire",
     {"Option3"},
     {.coils = "1", .wireDiameter = "0"},
     kOneActiveCoilLess},
    {"OneCoilWithSquaredEndsAndAnUnderflowingStiffness",
     {"Option3"},
     {.coils = "1", .wireDiameter = "1e-100"},
     kOneActiveCoilLess},
    {"NoNumberInTheMass",
     {"Option4"},
     {.mass = "cuatrocientos"},
     "División por cero: no hay ningún número en la masa («cuatrocientos»)."},
    {"ANegativeMass", {"Option4"}, {.mass = "-400"}, "Argumento no válido: la masa es negativa."},
    {"AMassInTheWireDiameterBox",
     {"Option4"},
     {.wireDiameter = "12 kg"},
     "Unidad no válida: el diámetro del redondo se escribe en m, cm o mm."},
    {"ALengthInTheMassBox",
     {"Option4"},
     {.mass = "400 mm"},
     "Unidad no válida: la masa se escribe en kg, g o t."},
    {"AHugeMass", {"Option4"}, {.mass = "1e400"}, "Desbordamiento: la masa es demasiado grande."},
};

// A fault is reported, and then everything is as it was: the inputs as typed, the last
// sentence on show, and the program running for the user to correct and try again.
TEST_F(Form1Events, AFaultIsReportedAndLosesNothing) {
    for (const Scenario& scenario : kFaults) {
        SCOPED_TRACE(scenario.name);
        openForm();
        click("Option4");
        enter({});
        calculate();
        const QString lastSentence = result();

        for (const char* option : scenario.optionsClicked)
            click(option);
        enter(scenario.inputs);
        const QStringList typed = texts();
        const MessageBoxSeen box = calculate();
        ASSERT_TRUE(box.shown);
        EXPECT_EQ(box.title, form->windowTitle());
        EXPECT_EQ(box.text, QString::fromUtf8(scenario.expected));
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.buttons, QStringList{QStringLiteral("Aceptar")});
        EXPECT_FALSE(box.messageTakesFocus) << "screen readers leave out a focusable message";

        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(texts(), typed);
        EXPECT_EQ(result(), lastSentence);

        click("Option4");
        enter({});
        EXPECT_FALSE(calculate().shown);
        EXPECT_EQ(result(), QString::fromUtf8(kExampleSentence));
    }
}

QString accessibleName(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// The words below the result that say it is stale, which the look tests see in the pixels.
QLabel* staleWords(QLabel& result) {
    return result.parentWidget()->findChild<QLabel*>(QStringLiteral("Label8"));
}

bool looksCurrent(QLabel& result) {
    return !staleWords(result)->isVisible() &&
           result.accessibleDescription() == QString::fromUtf8("Resultado del cálculo") &&
           accessibleName(result.parentWidget()) == QStringLiteral("Resultados");
}

bool looksStale(QLabel& result) {
    const QString earlierData = QStringLiteral("Resultado de los datos anteriores; pulse Calcular");
    return staleWords(result)->isVisible() && staleWords(result)->text() == earlierData &&
           result.accessibleDescription() == earlierData &&
           accessibleName(result.parentWidget()) ==
               QStringLiteral("Resultados de los datos anteriores; pulse Calcular");
}

// Any change to an input after a result, and a fault, leaves the sentence on show with words
// below it that say it belongs to earlier data, and it and its frame described so to assistive
// technology; the next good "Calcular" shows its sentence as current again.
TEST_F(Form1Events, AResultThatIsNoLongerCurrentLooksIt) {
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"a box typed in", [this] { QTest::keyClick(control("Text1"), Qt::Key_0); }},
        {"a box emptied", [this] { type(control<QLineEdit>("text3"), QString()); }},
        {"the material typed", [this] { QTest::keyClicks(materialEdit(), QStringLiteral("x")); }},
        {"the material picked",
         [this] {
             control("Combo1")->setFocus();
             QTest::keyClick(control("Combo1"), Qt::Key_Down);
         }},
        {"the end type clicked", [this] { click("Option3"); }},
        {"the end type by the keyboard",
         [this] {
             control("Option4")->setFocus();
             QTest::keyClick(control("Option4"), Qt::Key_Down);
         }},
        {"a fault",
         [this] {
             control<QLineEdit>("Text1")->setText(QStringLiteral("0"));
             EXPECT_TRUE(calculate().shown);
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        openForm();
        auto* label = control<QLabel>("Label6");
        click("Option4");
        enter({});
        calculate();
        ASSERT_TRUE(looksCurrent(*label));

        change.change();
        EXPECT_TRUE(looksStale(*label));
        EXPECT_EQ(result(), QString::fromUtf8(kExampleSentence));

        click("Option4");
        enter({});
        EXPECT_FALSE(calculate().shown);
        EXPECT_TRUE(looksCurrent(*label));
        EXPECT_EQ(result(), QString::fromUtf8(kExampleSentence));
    }
}

// Before any result there is nothing to mark, after a change or a fault alike.
TEST_F(Form1Events, NoResultYetLooksAsAtStart) {
    auto* label = control<QLabel>("Label6");
    enter({.mass = "0"});
    click("Option3");
    EXPECT_TRUE(calculate().shown);
    EXPECT_EQ(result(), QString());
    EXPECT_TRUE(looksCurrent(*label));
}

// The message box of a fault is modal to the mouse and the keyboard, not to an assistive tool:
// "Calcular" pressed through it, or by its signal, while the box is open does nothing.
TEST_F(Form1Events, CalcularDoesNothingWhileAFaultIsReported) {
    click("Option4");
    enter({.mass = "0"});
    auto pressesWhileOpen = std::make_shared<int>(0);
    QTimer::singleShot(0, form.get(), [this, pressesWhileOpen] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        auto* calcular = control<QPushButton>("Command1");
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(calcular);
        for (int i = 0; i < 3; ++i) {
            face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            calcular->click();
            ++*pressesWhileOpen;
        }
        EXPECT_EQ(QApplication::activeModalWidget(), box);
        box->close();
    });
    click("Command1");
    EXPECT_EQ(*pressesWhileOpen, 3);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(result(), QString());
    click("Option4");
    enter({});
    EXPECT_FALSE(calculate().shown);
    EXPECT_EQ(result(), QString::fromUtf8(kExampleSentence));
}

TEST_F(Form1Events, CancelarEndsTheProgramAtOnce) {
    click("Option4");
    enter({});
    calculate();
    EXPECT_EQ(runEventLoopWhile(*form, [this] { click("Command2"); }), 0);
}

TEST_F(Form1Events, TheCloseBoxEndsTheProgram) {
    EXPECT_EQ(runEventLoopWhile(*form, [this] { form->close(); }), 0);
}

} // namespace
