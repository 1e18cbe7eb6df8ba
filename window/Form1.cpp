// SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form1.h"

#include "caption_fit.h"
#include "ui_Form1.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QIcon>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStringView>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <string_view>

// The pictures are linked into a static library, so their registration must be asked for,
// once for the whole program.
static void registerPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(tervanel);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

std::u16string_view viewOf(const QString& text) {
    return {QStringView(text).utf16(), static_cast<std::size_t>(text.size())};
}

QString toQString(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// Every material is one line in the box's font, so the list can size all its entries from the
// first: a change of font then measures one entry, not every one.
void sizeMaterialsAlike(QComboBox& materials) {
    if (auto* list = qobject_cast<QListView*>(materials.view()))
        list->setUniformItemSizes(true);
}

// The top of a frame's contents as its style reports it for a title with a check box, whose
// indicator the line is drawn beneath.
int topBelowACheckBox(const QGroupBox& frame) {
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.text = frame.title();
    option.subControls =
        QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxCheckBox;
    return frame.style()
        ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, &frame)
        .top();
}

// The option buttons are 17 pixels high at any font dpi, but some styles (Fusion) size an
// option's circle by the dpi: with Qt's scaling off, 21 pixels at 144 dots per inch, which the
// button then cuts flat. Here no circle is taller or wider than its button; the style still
// draws it, only in a smaller square.
class IndicatorWithinButton : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int size = QProxyStyle::pixelMetric(metric, option, widget);
        if (widget == nullptr ||
            (metric != PM_ExclusiveIndicatorWidth && metric != PM_ExclusiveIndicatorHeight))
            return size;
        return std::min(size, widget->height());
    }
};

} // namespace

Form1::Form1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form1>()) {
    registerPictures();
    ui->setupUi(this);
    // The layout is absolute: the window neither grows nor maximises.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    keepMaterialAsTyped();
    giveHintsAsHelpText();
    sizeMaterialsAlike(*ui->Combo1);
    showEmblemSharp();
    keepOptionCirclesWhole();

    connect(ui->Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connectSelection(ui->Option2, &Form1::Option2_Click);
    connectSelection(ui->Option3, &Form1::Option3_Click);
    connectSelection(ui->Option4, &Form1::Option4_Click);
    connectSelection(ui->Option5, &Form1::Option5_Click);
    connectInputChanges();
    for (QWidget* box :
         std::initializer_list<QWidget*>{ui->Combo1, ui->text2, ui->text3, ui->text4, ui->Text1})
        box->installEventFilter(this);
    resultPlace_ = ui->Label6->geometry();
    keepResultInsideItsFrame();
    ui->Frame2->installEventFilter(this);
    // The words lie over the result's place, below its text; a press there selects the result.
    ui->Label8->setAttribute(Qt::WA_TransparentForMouseEvents);
    QAccessible::installActivationObserver(this);
    currentResultDescription_ = ui->Label6->accessibleDescription();
    // The font is chosen for the widest sentence: both values with fifteen digits and an
    // exponent, as for a stiffness of 1.65208333333333E-308.
    constexpr double kWidestValue = 8.88888888888888e-288;
    const QString decimalPoint = QLocale::system().decimalPoint();
    ui->Label6->setProperty(
        kLongestTextProperty,
        toQString(tervanel::resultSentence(kWidestValue, kWidestValue, viewOf(decimalPoint))));

    // The first end type is chosen as it takes the first focus: the window shows the plain ends
    // that N2 = 0 stands for, and the arrow keys choose from the first press.
    ui->Option2->setFocus();
    ui->Option2->setChecked(true);
    centreOnScreen();
}

Form1::~Form1() {
    QAccessible::removeActivationObserver(this);
}

// An option's handler runs whenever it becomes the selected one: by mouse, by the arrow keys
// or by an assistive tool's toggle, all of which change its checked state.
void Form1::connectSelection(QAbstractButton* option, void (Form1::*handler)()) {
    connect(option, &QAbstractButton::toggled, this, [this, handler](bool checked) {
        if (!checked)
            return;
        (this->*handler)();
        showResultCurrent(false);
    });
}

// Any change to what the calculation reads leaves the sentence on show belonging to earlier data.
void Form1::connectInputChanges() {
    const auto stale = [this] { showResultCurrent(false); };
    for (QLineEdit* box : {ui->text2, ui->text3, ui->text4, ui->Text1})
        connect(box, &QLineEdit::textChanged, this, stale);
    connect(ui->Combo1, &QComboBox::editTextChanged, this, stale);
}

// The calculation compares the material text code unit for code unit, so the edit field must
// keep exactly what was typed: no inline completion, no case correction on leaving it, and no
// limit to its length. The prompt is no entry of the list: nothing is picked at start, so the
// first arrow key picks the first material.
void Form1::keepMaterialAsTyped() {
    QComboBox& materials = *ui->Combo1;
    materials.setCompleter(nullptr);
    materials.lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    const QString prompt = materials.currentText();
    materials.setCurrentIndex(-1);
    materials.setEditText(prompt);
}

// Windows screen readers read a control's hint as UI Automation's help text, which Qt takes from
// What's This; AT-SPI readers read it as the description, which Qt takes from the tooltip. The
// material box's edit field, which has the focus while the box has, is named and hinted as the
// box is.
void Form1::giveHintsAsHelpText() {
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui->Combo1, ui->text2, ui->text3, ui->text4, ui->Text1})
        control->setWhatsThis(control->toolTip());
    QLineEdit& materialField = *ui->Combo1->lineEdit();
    materialField.setAccessibleName(ui->Combo1->accessibleName());
    materialField.setWhatsThis(ui->Combo1->toolTip());
}

// The pixmap of the window definition is the 1x picture; an icon picks the @2x one where the
// screen needs it, and the box keeps its size.
void Form1::showEmblemSharp() {
    if (devicePixelRatioF() <= 1)
        return;
    const QIcon emblem(QStringLiteral(":/images/emblem.png"));
    ui->Image1->setPixmap(emblem.pixmap(ui->Image1->size(), devicePixelRatioF()));
}

// The options' style is the application's own, made anew by its name, so that the window owns
// it; a style sheet still applies over it.
void Form1::keepOptionCirclesWhole() {
    auto* style = new IndicatorWithinButton(QApplication::style()->name());
    style->setParent(this);
    for (QRadioButton* option : {ui->Option2, ui->Option3, ui->Option4, ui->Option5})
        option->setStyle(style);
}

// The result keeps its place in the frame, but some styles (Fusion) draw the frame's title above
// the frame's line and so lower than that place leaves room for. The label's margins keep its
// text inside the frame's contents rectangle, which the frame works out from its style and font
// and follows them with. Fusion draws the frame's line beneath the taller of the title and an
// option button's indicator, yet counts the indicator in that rectangle only when the title has a
// check box; where the indicator is the taller (its metrics grow with a large font dpi while Qt's
// scaling is off), the text starts no higher than the contents of a frame with a check box, which
// clear the line.
//
// The words that say a result is stale have the bottom of that place, always kept free of the
// result's text (so that the text never moves when they show), within the same side margins.
void Form1::keepResultInsideItsFrame() {
    QRect inside = ui->Frame2->contentsRect();
    inside.setTop(std::max(inside.top(), topBelowACheckBox(*ui->Frame2)));
    const QRect& place = resultPlace_;
    const int left = std::max(0, inside.left() - place.left());
    const int right = std::max(0, place.right() - inside.right());
    const int bottom = std::max(0, place.bottom() - inside.bottom());
    const QRect words = ui->Label8->geometry();
    ui->Label6->setContentsMargins(left, std::max(0, inside.top() - place.top()), right,
                                   std::max(bottom, place.bottom() - words.top() + 1));
    ui->Label8->setContentsMargins(left, 0, right, std::max(0, words.bottom() - inside.bottom()));
}

// The first end type's focus frame shows from the first paint, not only after a first Tab (the
// window is meant to be used from the keyboard), as though the keyboard had put the focus there.
// Qt marks a window as focused from the keyboard only for a keyboard focus reason, and newer Qt
// unmarks it for any other, the window's activation included; so on first activation the focus
// is given again with a keyboard reason. Qt's own activation focus that follows finds it already
// there and changes nothing.
//
// So too when the window is active again after a fault's message box, if its focus frame showed
// before: newer Qt gives the focus back for the activation, and the frame would stay hidden until
// the next key.
bool Form1::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && keyboardFocusOwed_) {
        keyboardFocusOwed_ = false;
        if (QWidget* focused = focusWidget())
            focused->setFocus(Qt::ShortcutFocusReason);
    }
    return QWidget::event(event);
}

void Form1::centreOnScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                        screen->availableGeometry()));
}

void Form1::Command1_Click() {
    // One calculation at a time: the modal message box of a fault blocks the mouse and the
    // keyboard, but not an assistive tool's press.
    if (reportingFault_)
        return;
    const QString material = ui->Combo1->currentText();
    const QString coils = ui->text2->text();
    const QString wireDiameter = ui->text3->text();
    const QString meanDiameter = ui->text4->text();
    const QString mass = ui->Text1->text();
    const QString decimalPoint = QLocale::system().decimalPoint();

    const auto result = tervanel::calculate(
        {viewOf(material), viewOf(coils), viewOf(wireDiameter), viewOf(meanDiameter), viewOf(mass)},
        state_, viewOf(decimalPoint));
    if (result.ok())
        showResult(toQString(result.value()));
    else
        showFault(result.error());
}

void Form1::Command2_Click() {
    QCoreApplication::exit(0);
}

void Form1::Option2_Click() {
    state_.N2 = tervanel::inactiveCoils(tervanel::EndType::Plain);
}

void Form1::Option3_Click() {
    state_.N2 = tervanel::inactiveCoils(tervanel::EndType::Squared);
}

void Form1::Option4_Click() {
    state_.N2 = tervanel::inactiveCoils(tervanel::EndType::SquaredAndGround);
}

void Form1::Option5_Click() {
    state_.N2 = tervanel::inactiveCoils(tervanel::EndType::PlainAndGround);
}

// An assistive tool can start or stop while the window is open.
void Form1::accessibilityActiveChanged(bool active) {
    assistiveToolRuns_ = active;
    if (!active)
        ui->Label6->setFocusPolicy(Qt::NoFocus);
}

// A screen reader speaks what takes the focus, not a label that changes elsewhere; so while an
// assistive tool runs, the result becomes a stop of the Tab order right after "Calcular" and
// takes the focus, which speaks it. Without one, the focus stays where it was.
void Form1::showResult(const QString& sentence) {
    ui->Label6->setText(sentence);
    showResultCurrent(true);
    scrollResultIfTooTall();
    if (!assistiveToolRuns_)
        return;
    if (ui->Label6->focusPolicy() == Qt::NoFocus) {
        ui->Label6->setFocusPolicy(Qt::TabFocus);
        setTabOrder(ui->Command1, ui->Label6);
    }
    ui->Label6->setFocus(Qt::OtherFocusReason);
}

// The last sentence stays when it no longer belongs to the inputs, as readable as ever, but the
// words below it say that it answers earlier data, in any palette and under any style sheet
// alike; the result is described so, for assistive technology. A screen reader speaks no
// label's description, but it names the frame it enters, so the frame says it too. Before the
// first result there is nothing to mark.
void Form1::showResultCurrent(bool current) {
    QLabel& result = *ui->Label6;
    if (result.text().isEmpty() || current != resultStale_)
        return;
    resultStale_ = !current;
    ui->Label8->setVisible(!current);
    if (current) {
        result.setAccessibleDescription(currentResultDescription_);
        result.setWhatsThis(QString());
        ui->Frame2->setAccessibleName(QString());
        return;
    }
    const QString earlierData = ui->Label8->text();
    result.setAccessibleDescription(earlierData);
    result.setWhatsThis(earlierData);
    ui->Frame2->setAccessibleName(
        QStringLiteral("Resultados de los datos anteriores; pulse Calcular"));
}

// The font is chosen so that the longest sentence fits its place. Only where even the smallest
// readable font is too large for it does the sentence scroll within that place, not cut off.
void Form1::scrollResultIfTooTall() {
    QLabel& result = *ui->Label6;
    if (result.parentWidget() != ui->Frame2 ||
        result.heightForWidth(result.width()) <= result.height())
        return;
    auto* scroll = new QScrollArea(ui->Frame2);
    scroll->setGeometry(result.geometry());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(&result);
    scroll->viewport()->setAutoFillBackground(false);
    result.setAutoFillBackground(false);
    scroll->show();
    ui->Label8->raise();
}

// The result's frame is watched for a new contents rectangle, which a new font or style gives it.
//
// Tabbing into a box selects its text and leaving it clears the selection, which a screen
// reader reports as a bare "Text unselected." between two controls. While an assistive tool
// runs, a box (the material box's edit field among them) keeps its selection when the focus
// leaves it: Qt keeps it for a focus that goes to a popup, so the leaving is passed on as one.
// Only the boxes are watched: a button would take such a leaving as no reason to let go of a
// press held down.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Frame2) {
        if (event->type() == QEvent::ContentsRectChange)
            keepResultInsideItsFrame();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::FocusOut || !assistiveToolRuns_)
        return QWidget::eventFilter(watched, event);
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return QWidget::eventFilter(watched, event);
    QFocusEvent keepingSelection(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(watched, &keepingSelection);
    return true;
}

// Reported, and the program goes on: every input stays as typed for the user to correct, and
// the last sentence shows as belonging to earlier data.
void Form1::showFault(const tervanel::Fault& fault) {
    showResultCurrent(false);
    QMessageBox box(QMessageBox::Critical, windowTitle(), toQString(fault.message),
                    QMessageBox::NoButton, this);
    box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    // A screen reader reads an alert's message from the labels the keyboard cannot reach (Orca
    // from version 51 skips any other), and a selectable label can be reached. Ctrl+C still
    // copies the message.
    box.setTextInteractionFlags(Qt::NoTextInteraction);
    reportingFault_ = true;
    keyboardFocusOwed_ = testAttribute(Qt::WA_KeyboardFocusChange);
    box.exec();
    reportingFault_ = false;
}
