// SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "caption_fit.h"
#include "window_fixture.h"

#include "calc/spring.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QVariant>

#include <algorithm>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct ControlRow {
    const char* name;
    const char* kind;
    const char* parent;
    QRect geometry;
    const char* text;
};

// In stacking order, top first; places in pixels at 15 twips to the pixel.
const ControlRow kControls[] = {
    // name     kind            parent    geometry                  text
    {"Text1", "QLineEdit", "Form1", {408, 24, 81, 19}, ""},
    {"Frame2", "QGroupBox", "Form1", {288, 168, 193, 121}, "Resultados"},
    {"Label6", "QLabel", "Frame2", {8, 16, 177, 97}, ""},
    {"text3", "QLineEdit", "Form1", {408, 72, 81, 19}, ""},
    {"text4", "QLineEdit", "Form1", {408, 96, 81, 19}, ""},
    {"text2", "QLineEdit", "Form1", {408, 48, 81, 19}, ""},
    {"Command2", "QPushButton", "Form1", {368, 352, 97, 25}, "Cancelar"},
    {"Command1", "QPushButton", "Form1", {368, 312, 97, 25}, "Calcular"},
    {"Combo1", "QComboBox", "Form1", {296, 128, 201, 21}, "Elija el material del resorte"},
    {"Option5", "QRadioButton", "Form1", {40, 272, 201, 17}, "Extremos Simples y Aplanados"},
    {"Option4", "QRadioButton", "Form1", {40, 248, 193, 17}, "Extremos a Escuadra y Aplanados"},
    {"Option3", "QRadioButton", "Form1", {40, 224, 145, 17}, "Extremos a Escuadra"},
    {"Option2", "QRadioButton", "Form1", {40, 200, 185, 17}, "Extremos simples"},
    {"Frame1", "QGroupBox", "Form1", {16, 144, 241, 193}, " Tipo de Resorte "},
    {"Label7", "QLabel", "Form1", {280, 24, 129, 17}, "Masa sobre eje delantero:"},
    {"Label5", "QLabel", "Form1", {280, 96, 89, 17}, "Diámetro Medio:"},
    {"Label4", "QLabel", "Form1", {280, 72, 121, 17}, "Diámetro del Redondo:"},
    {"Label3", "QLabel", "Form1", {280, 48, 113, 17}, "Número de Espiras:"},
    {"Label2", "QLabel", "Form1", {144, 80, 153, 25}, "Orvalis - Quendra"},
    {"Label1", "QLabel", "Form1", {144, 56, 145, 17}, "Tervanel V1.2"},
    {"Image1", "QLabel", "Form1", {40, 16, 84, 93}, ""},
};

// The order focus takes by the Tab key, round to the start again. The options are one stop,
// entered at the chosen option, or at the first while none is chosen.
const std::vector<std::string> kTabOrderAfterOptions{"Combo1", "Command1", "Command2", "text2",
                                                     "text4",  "text3",    "Text1"};

QString textOf(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(&control))
        return frame->title();
    if (const auto* combo = qobject_cast<const QComboBox*>(&control))
        return combo->currentText();
    return qobject_cast<const QLineEdit*>(&control)->text();
}

// A caption that its control cuts: the size it needs against the size its control gives it.
struct Cut {
    QString control;
    QSize needed;
    QSize available;
};

void PrintTo(const Cut& cut, std::ostream* out) {
    *out << cut.control.toStdString() << " needs " << cut.needed.width() << "x"
         << cut.needed.height() << " px and has " << cut.available.width() << "x"
         << cut.available.height();
}

bool operator==(const Cut& a, const Cut& b) {
    return a.control == b.control && a.needed == b.needed && a.available == b.available;
}

std::optional<Cut> cutIf(const QWidget& control, QSize needed, QSize available) {
    if (needed.width() <= available.width() && needed.height() <= available.height())
        return std::nullopt;
    return Cut{control.objectName(), needed, available};
}

// A caption's size as the styles lay it out, in the font `control` really has.
QSize captionSize(const QWidget& control, const QString& text) {
    return QFontMetrics(control.font()).size(Qt::TextShowMnemonic, text);
}

// A label tells the size it needs; a result label, the height the longest text it will show
// takes at its width.
std::optional<Cut> labelCut(QLabel& label) {
    if (label.wordWrap()) {
        const QString shown = label.text();
        const QVariant longest = label.property(kLongestTextProperty);
        label.setText(longest.isValid() ? longest.toString() : shown);
        const QSize needed(label.width(), label.heightForWidth(label.width()));
        label.setText(shown);
        return cutIf(label, needed, label.size());
    }
    if (label.text().isEmpty())
        return std::nullopt;
    return cutIf(label, label.sizeHint(), label.size());
}

// A button's caption shows in the text area its style gives it.
std::optional<Cut> buttonCut(QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    QStyle::SubElement textArea = QStyle::SE_PushButtonContents;
    if (qobject_cast<QRadioButton*>(&button))
        textArea = QStyle::SE_RadioButtonContents;
    else if (auto* push = qobject_cast<QPushButton*>(&button); push && push->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect area = button.style()->subElementRect(textArea, &option, &button);
    return cutIf(button, captionSize(button, button.text()), area.size());
}

QStyleOptionGroupBox groupBoxOption(const QGroupBox& frame) {
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.text = frame.title();
    option.textAlignment = frame.alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return option;
}

// The style lays a frame's title out for its text; it must end within the frame.
std::optional<Cut> frameCut(QGroupBox& frame) {
    const QStyleOptionGroupBox option = groupBoxOption(frame);
    const QRect title = frame.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                      QStyle::SC_GroupBoxLabel, &frame);
    const QSize needed(title.left() +
                           std::max(title.width(), captionSize(frame, frame.title()).width()),
                       title.bottom() + 1);
    return cutIf(frame, needed, frame.size());
}

// The material box's prompt and each of its entries show in the edit field its style gives it,
// less the two pixels a line edit keeps either side of its text and the caret after it.
std::optional<Cut> comboCut(QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, &combo);
    const QSize room(field.width() - (2 + 2 + 1), field.height());
    QStringList texts{combo.currentText()};
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    const auto cutText = [&](const QString& text) {
        return cutIf(combo, captionSize(*combo.lineEdit(), text), room);
    };
    const auto clipped = std::find_if(texts.cbegin(), texts.cend(), [&](const QString& text) {
        return cutText(text).has_value();
    });
    if (clipped == texts.cend())
        return std::nullopt;
    std::optional<Cut> cut = cutText(*clipped);
    cut->control += QStringLiteral(": ") + *clipped;
    return cut;
}

// Asked of the widgets and their style in the fonts the widgets have, never of the font search's
// own estimates.
std::vector<Cut> cutCaptions(QWidget& window) {
    std::vector<Cut> cuts;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        std::optional<Cut> cut;
        if (auto* label = qobject_cast<QLabel*>(control))
            cut = labelCut(*label);
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            cut = buttonCut(*button);
        else if (auto* frame = qobject_cast<QGroupBox*>(control))
            cut = frameCut(*frame);
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            cut = comboCut(*combo);
        if (cut)
            cuts.push_back(*cut);
    }
    return cuts;
}

std::vector<Cut> cutCaptionsIn(QWidget& window, const QFont& font) {
    window.setFont(font);
    return cutCaptions(window);
}

QFont inFace(QFont font, double pointSize, bool condensed) {
    font.setPointSizeF(pointSize);
    font.setStretch(condensed ? QFont::SemiCondensed : QFont::Unstretched);
    return font;
}

// `chosen` for `base` shows every caption, and no larger font does: neither the normal face at
// its size nor either face half a point larger, up to `base`'s size.
void expectTheLargestThatFits(QWidget& window, const QFont& base, const QFont& chosen) {
    EXPECT_EQ(cutCaptionsIn(window, chosen), std::vector<Cut>{});
    const double size = chosen.pointSizeF();
    if (chosen.stretch() == QFont::SemiCondensed) {
        EXPECT_NE(cutCaptionsIn(window, inFace(chosen, size, false)), std::vector<Cut>{})
            << "the normal face fits at " << size << " points";
    }
    if (size < base.pointSizeF()) {
        for (const bool condensed : {false, true}) {
            EXPECT_NE(cutCaptionsIn(window, inFace(chosen, size + 0.5, condensed)),
                      std::vector<Cut>{})
                << (condensed ? "the condensed" : "the normal") << " face fits at " << size + 0.5
                << " points";
        }
    }
}

// The first row the frame paints of itself, without the result, in the middle, away from its
// title: its top line.
int paintedFrameLine(QGroupBox& frame) {
    QImage image(frame.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    frame.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    const int middle = image.width() / 2;
    for (int row = 0; row < image.height(); ++row) {
        if (qAlpha(image.pixel(middle, row)) != 0)
            return row;
    }
    return image.height();
}

// Gives `window` and every control in it `style`, which the window then owns: a widget's style
// does not pass on to the widgets inside it.
void useStyle(QWidget& window, const char* name) {
    QStyle* style = QStyleFactory::create(QString::fromLatin1(name));
    ASSERT_NE(style, nullptr) << name;
    style->setParent(&window);
    window.setStyle(style);
    for (QWidget* control : window.findChildren<QWidget*>())
        control->setStyle(style);
}

using Form1Layout = WindowTest;

TEST_F(Form1Layout, EveryControlHasItsKindParentPlaceAndText) {
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        const QWidget* widget = control(row.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_STREQ(widget->metaObject()->className(), row.kind);
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(row.parent));
        EXPECT_EQ(widget->geometry(), row.geometry);
        EXPECT_EQ(textOf(*widget), QString::fromUtf8(row.text));
        EXPECT_TRUE(widget->isVisible());
        if (qobject_cast<const QLabel*>(widget) || qobject_cast<const QGroupBox*>(widget)) {
            EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
        }
    }
}

TEST_F(Form1Layout, ControlsStackInTableOrder) {
    const QObjectList& children = form->children();
    qsizetype above = std::numeric_limits<qsizetype>::max();
    for (const ControlRow& row : kControls) {
        if (std::string(row.parent) != "Form1")
            continue;
        const qsizetype index = children.indexOf(control(row.name));
        EXPECT_LT(index, above) << row.name << " is not below the control listed before it";
        above = index;
    }
    // The options are the window's own, drawn over Frame1, and stay there whatever it does.
    for (const char* name : {"Option2", "Option3", "Option4", "Option5"}) {
        QWidget* option = control(name);
        EXPECT_EQ(form->childAt(option->geometry().center()), option) << name;
        control("Frame1")->move(0, 0);
        EXPECT_EQ(option->parentWidget(), form.get());
        EXPECT_EQ(option->geometry().topLeft().x(), 40);
    }
}

TEST_F(Form1Layout, TheWindowIsFixedCaptionedAndCentred) {
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Tervanel V1.2 - Cálculo de la frecuencia "
                                                     "natural."));
    EXPECT_EQ(form->size(), QSize(511, 399));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form->windowIcon().availableSizes().contains(QSize(32, 32)));
    const QRect screen = form->screen()->availableGeometry();
    EXPECT_LE((form->geometry().center() - screen.center()).manhattanLength(), 2)
        << "odd sizes round by a pixel";
}

// The first option takes the focus and is chosen with it, which is N2 = 0; its focus frame shows
// from the first paint, not only once a key has moved the focus.
TEST_F(Form1Layout, StartsWithPlainEndsChosenAndFocusShownOnThem) {
    EXPECT_EQ(QApplication::focusWidget(), control("Option2"));
    for (const char* name : {"Option2", "Option3", "Option4", "Option5"}) {
        const auto* option = control<QRadioButton>(name);
        EXPECT_EQ(option->isChecked(), std::string(name) == "Option2") << name;
        EXPECT_TRUE(option->autoExclusive()) << name;
    }
    EXPECT_EQ(form->state().N2, 0);
    QStyleOption focusShown;
    focusShown.initFrom(control("Option2"));
    EXPECT_TRUE(focusShown.state.testFlag(QStyle::State_HasFocus));
    EXPECT_TRUE(focusShown.state.testFlag(QStyle::State_KeyboardFocusChange));
    for (const char* name : {"Text1", "text2", "text3", "text4"}) {
        const auto* box = control<QLineEdit>(name);
        EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight) << name;
        EXPECT_EQ(box->maxLength(), std::numeric_limits<int>::max()) << name;
    }
    // Each button presses itself on Enter while it has the focus; neither is the default.
    for (const char* name : {"Command1", "Command2"}) {
        const auto* button = control<QPushButton>(name);
        EXPECT_TRUE(button->autoDefault()) << name;
        EXPECT_FALSE(button->isDefault()) << name;
    }
    const auto* result = control<QLabel>("Label6");
    EXPECT_TRUE(result->wordWrap());
    EXPECT_EQ(result->alignment(), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_TRUE(result->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
}

// After a fault's message box, closed from the keyboard, the focus frame shows on the control
// that has the focus again, as it did before the box: newer Qt would hide it until the next key.
// The release check runs this on Qt 6.4, 6.8 and 6.11.
TEST_F(Form1Layout, TheFocusFrameShowsAfterAMessageBox) {
    click("Option4");
    enter({.mass = "0"});
    auto* calcular = control<QPushButton>("Command1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    for (QWidget* at = QApplication::focusWidget(); at != calcular && at != nullptr;
         at = QApplication::focusWidget())
        QTest::keyClick(at, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), calcular);
    auto boxSeen = std::make_shared<bool>(false);
    QTimer::singleShot(0, form.get(), [boxSeen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *boxSeen = true;
        QTest::keyClick(box->buttons().constFirst(), Qt::Key_Return);
    });
    QTest::keyClick(calcular, Qt::Key_Return);
    ASSERT_TRUE(*boxSeen);
    // A window manager gives the window back its activation; the offscreen platform has none.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), calcular);
    QStyleOption focusShown;
    focusShown.initFrom(calcular);
    EXPECT_TRUE(focusShown.state.testFlag(QStyle::State_HasFocus));
    EXPECT_TRUE(focusShown.state.testFlag(QStyle::State_KeyboardFocusChange));
}

std::vector<std::string> tabRound() {
    std::vector<std::string> visited{QApplication::focusWidget()->objectName().toStdString()};
    for (std::size_t i = 0; i <= kTabOrderAfterOptions.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    return visited;
}

std::vector<std::string> expectedRound(const std::string& option) {
    std::vector<std::string> round{option};
    round.insert(round.end(), kTabOrderAfterOptions.begin(), kTabOrderAfterOptions.end());
    round.push_back(option);
    return round;
}

TEST_F(Form1Layout, TabFollowsTheSetOrder) {
    EXPECT_EQ(tabRound(), expectedRound("Option2"));
    click("Option4");
    EXPECT_EQ(tabRound(), expectedRound("Option4"));
}

TEST_F(Form1Layout, TheMaterialListHoldsTheFiveMaterialsInOrder) {
    const auto* combo = control<QComboBox>("Combo1");
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->currentIndex(), -1);
    ASSERT_EQ(combo->count(), static_cast<int>(tervanel::kMaterials.size()));
    for (int i = 0; i < combo->count(); ++i) {
        const std::u16string_view name = tervanel::kMaterials[static_cast<std::size_t>(i)].name;
        EXPECT_EQ(combo->itemText(i).toStdU16String(), name);
    }
}

TEST_F(Form1Layout, TheMaterialBoxKeepsExactlyWhatWasTyped) {
    auto* combo = control<QComboBox>("Combo1");
    for (const char* typed : {"aceros aleados", "Aceros", "Aceros aleados ", "ACEROS ALEADOS"}) {
        type(materialEdit(), QString::fromUtf8(typed));
        QTest::keyClick(materialEdit(), Qt::Key_Return);
        control("Text1")->setFocus(); // leaving the box must not correct it
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(typed));
        EXPECT_EQ(combo->count(), 5) << "typing added an entry";
    }
}

TEST_F(Form1Layout, PickingAMaterialPutsItsNameInTheEditField) {
    auto* combo = control<QComboBox>("Combo1");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), QString::fromUtf8("Aceros de alto contenido en carbono"));
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), QString::fromUtf8("Aceros aleados"));
}

// The window as the program shows it: every caption whole in the font chosen for the platform's
// own, and that font the largest in which they are. CTest runs this at 96, 120 and 144 dots per
// inch with Qt's scaling off, and at twice the density.
TEST_F(Form1Layout, NoCaptionIsClipped) {
    // Qt's offscreen platform on Windows has no fonts, only boxes as wide as the size asked;
    // the Windows build measures the captions on the windows platform instead.
    if (QFontDatabase::families().isEmpty())
        GTEST_SKIP() << "no fonts to measure the captions in";
    EXPECT_FALSE(control("Label6")->property(kLongestTextProperty).toString().isEmpty());
    EXPECT_EQ(cutCaptions(*form), std::vector<Cut>{});
    EXPECT_GE(QFontInfo(form->font()).pixelSize(), 8) << "smaller than the smallest readable";
    expectTheLargestThatFits(*form, QFontDatabase::systemFont(QFontDatabase::GeneralFont),
                             form->font());
}

// Whatever the base font, the one chosen shows every caption and is the largest that does; a
// base already below the smallest readable size, or given in pixels, is kept.
TEST_F(Form1Layout, NoCaptionIsClippedWhateverTheBaseFont) {
    if (QFontDatabase::families().isEmpty())
        GTEST_SKIP() << "no fonts to measure the captions in";
    for (const char* family : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"}) {
        for (int size = 5; size <= 16; ++size) {
            const QFont base(QString::fromLatin1(family), size);
            SCOPED_TRACE(base.toString().toStdString());
            const QFont chosen = fittingFont(*form, base);
            if (QFontInfo(base).pixelSize() < 8)
                EXPECT_EQ(chosen, base);
            else
                expectTheLargestThatFits(*form, base, chosen);
        }
    }
    QFont pixels(QStringLiteral("DejaVu Sans"));
    pixels.setPixelSize(14);
    EXPECT_EQ(fittingFont(*form, pixels), pixels);
}

// Fusion draws a frame's title above the frame's line, lower than the result's place leaves room
// for. Under Fusion, the Windows style and the platform's own, with the example calculated, the
// result keeps its place and its text lies inside the contents rectangle the style gives the
// frame, and below the frame's line as the frame paints it (which Fusion, its metrics grown with
// the font dpi while Qt's scaling is off, paints lower than that rectangle's top).
TEST_F(Form1Layout, TheResultLiesInsideItsFrame) {
    for (const char* style : {"", "Fusion", "Windows"}) {
        SCOPED_TRACE(*style != '\0' ? style : "the platform's style");
        openForm();
        if (*style != '\0')
            useStyle(*form, style);
        click("Option4");
        enter({});
        ASSERT_FALSE(calculate().shown);
        auto* frame = control<QGroupBox>("Frame2");
        auto* label = control<QLabel>("Label6");
        const QStyleOptionGroupBox option = groupBoxOption(*frame);
        const QRect contents = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                              QStyle::SC_GroupBoxContents, frame);
        const QRect text = label->contentsRect().translated(label->pos());
        EXPECT_TRUE(contents.contains(text))
            << "text at " << text.x() << "," << text.y() << " " << text.width() << "x"
            << text.height() << ", contents at " << contents.x() << "," << contents.y() << " "
            << contents.width() << "x" << contents.height();
        EXPECT_GT(text.top(), paintedFrameLine(*frame));
        EXPECT_EQ(label->geometry(), QRect(8, 16, 177, 97));
        EXPECT_LE(label->heightForWidth(label->width()), label->height());
    }
}

// The whole sentence shows in its place, the longest one included, in the font chosen for the
// screen; CTest runs this at 96, 120 and 144 dots per inch with Qt's scaling off too.
TEST_F(Form1Layout, TheWholeSentenceShows) {
    // Qt's offscreen platform on Windows has no fonts, only boxes, to lay the sentence out in;
    // the Windows build checks it on the windows platform.
    if (QFontDatabase::families().isEmpty())
        GTEST_SKIP() << "no fonts to lay the sentence out in";
    const struct {
        const char* name;
        Inputs inputs;
        int length;
    } rows[] = {
        {"the example", {}, 95},
        {"both values with an exponent", {.wireDiameter = "1e-80"}, 114},
    };
    auto* label = control<QLabel>("Label6");
    click("Option4");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        enter(row.inputs);
        ASSERT_FALSE(calculate().shown);
        EXPECT_EQ(result().size(), row.length) << result().toStdString();
        EXPECT_EQ(label->parentWidget(), control("Frame2"));
        EXPECT_LE(label->heightForWidth(label->width()), label->height());
        EXPECT_EQ(label->geometry(), QRect(8, 16, 177, 97));
    }
}

// Where even the smallest readable font leaves the sentence taller than its place, it scrolls
// within that place rather than being cut off.
TEST_F(Form1Layout, ASentenceTooTallForItsPlaceScrolls) {
    auto* label = control<QLabel>("Label6");
    QFont huge = label->font();
    huge.setPixelSize(40);
    label->setFont(huge);
    click("Option4");
    enter({});
    calculate();
    auto* scroll = qobject_cast<QScrollArea*>(label->parentWidget()->parentWidget());
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->parentWidget(), control("Frame2"));
    EXPECT_EQ(scroll->geometry(), QRect(8, 16, 177, 97));
    QCoreApplication::processEvents();
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_EQ(result(), QString::fromUtf8(kExampleSentence));
}

TEST_F(Form1Layout, EachBoxSaysItsUnitAndIsNamedByItsLabel) {
    const struct {
        const char* box;
        const char* label;
        const char* unit;
    } rows[] = {
        {"Text1", "Label7", "kilogramos"},
        {"text2", "Label3", "sin unidad"},
        {"text3", "Label4", "metros"},
        {"text4", "Label5", "metros"},
    };
    for (const auto& row : rows) {
        const QWidget* box = control(row.box);
        EXPECT_EQ(control<QLabel>(row.label)->buddy(), box) << row.box;
        EXPECT_TRUE(box->toolTip().contains(QString::fromUtf8(row.unit))) << row.box;
        EXPECT_EQ(box->accessibleDescription(), box->toolTip()) << row.box;
    }
}

TEST_F(Form1Layout, TheEmblemShowsAtItsNaturalSize) {
    const QPixmap emblem = control<QLabel>("Image1")->pixmap();
    EXPECT_EQ(emblem.deviceIndependentSize().toSize(), QSize(84, 93));
    EXPECT_EQ(emblem.devicePixelRatio(), form->devicePixelRatio());
    EXPECT_EQ(QPixmap(QStringLiteral(":/images/emblem@2x.png")).size(), QSize(168, 186));
}

// Each option's circle lies whole inside its button, where the style reports it; CTest runs this
// at 96, 120 and 144 dots per inch with Qt's scaling on and off.
TEST_F(Form1Layout, EveryOptionsCircleLiesInsideItsButton) {
    for (const char* name : {"Option2", "Option3", "Option4", "Option5"}) {
        auto* option = control<QRadioButton>(name);
        QStyleOptionButton style;
        style.initFrom(option);
        const QRect circle =
            option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &style, option);
        EXPECT_TRUE(option->rect().contains(circle))
            << name << ": circle at " << circle.x() << "," << circle.y() << " " << circle.width()
            << "x" << circle.height() << " in a button " << option->width() << "x"
            << option->height();
        EXPECT_GE(circle.height(), 9) << name << ": too small to see";
    }
}

// Every material, picked, is read whole in the material box, with no scrolling, the caret after
// its end, and whole in the box's list; CTest runs this at 96, 120 and 144 dots per inch with
// Qt's scaling on and off.
TEST_F(Form1Layout, EveryMaterialShowsWholeInTheBoxAndItsList) {
    if (QFontDatabase::families().isEmpty())
        GTEST_SKIP() << "no fonts to measure the materials in";
    auto* combo = control<QComboBox>("Combo1");
    QLineEdit* field = materialEdit();
    for (int i = 0; i < combo->count(); ++i) {
        const QString material = combo->itemText(i);
        SCOPED_TRACE(material.toStdString());
        combo->setCurrentIndex(i);
        ASSERT_EQ(field->text(), material);
        // The field scrolls when it paints; with the caret at the start nothing is scrolled. The
        // caret's place is the one it tells an input method.
        const auto caret = [field] {
            return field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        };
        field->setCursorPosition(0);
        field->grab();
        const int unscrolledStart = caret().left();
        field->setCursorPosition(static_cast<int>(material.size()));
        field->grab();
        const QRect end = caret();
        field->setCursorPosition(0);
        EXPECT_EQ(caret().left(), unscrolledStart) << "scrolled to show the end";
        EXPECT_LE(end.center().x(), field->contentsRect().right()) << "the end out of sight";
    }
    // The list is laid out when shown, exposed or not: wine does not expose a popup of a window
    // that is not active.
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible());
    for (int i = 0; i < combo->count(); ++i) {
        const QModelIndex entry = list->model()->index(i, 0);
        QStyleOptionViewItem item;
        item.initFrom(list);
        item.font = list->font();
        const int needed = list->itemDelegate()->sizeHint(item, entry).width();
        EXPECT_LE(needed, list->viewport()->width()) << combo->itemText(i).toStdString();
        EXPECT_GE(list->visualRect(entry).width(), needed) << combo->itemText(i).toStdString();
    }
    combo->hidePopup();
}

} // namespace
