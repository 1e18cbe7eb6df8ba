// SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "caption_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// The smallest font still readable is 8 pixels high: 6 points at 96 dots per inch, fewer points
// where the fonts get more dots per inch (QT_FONT_DPI with Qt's scaling off), so that the
// captions can come down to as few pixels there as anywhere.
int smallestPointSize(int dotsPerInch) {
    constexpr double kSmallestPixels = 8;
    return std::max(1, static_cast<int>(std::ceil(kSmallestPixels * 72 / dotsPerInch)));
}

int smallestPointSize(const QWidget& window) {
    return smallestPointSize(window.logicalDpiY());
}

// A semi-condensed face is narrower than its normal face by more than this: DejaVu Sans
// Condensed is 90 % as wide, a face the toolkit condenses itself 87 %. So a caption that needs
// more than this fraction of its room in the condensed face cannot fit in the normal one. For a
// face condensed by less, the rule errs only towards the condensed face, never towards a caption
// that clips.
constexpr double kCondensedWidthAtMost = 0.95;

// What a control gives its caption, found once for the whole search: the text area its style
// lays the caption out in, or a wrapped label's contents, whose height its text needs. A frame
// places its title by the font, so it is asked again for every font.
struct Room {
    enum class Kind { Line, Wrapped, Title };
    const QWidget* control;
    QString text;
    QRect area;
    Kind kind = Kind::Line;
};

// What a caption needs against what its control gives: the part that grows with the font, and
// the part that does not (where a frame's title starts).
struct Need {
    const Room* room;
    int scaled;
    int fixed;
    int available;

    [[nodiscard]] int needed() const { return scaled + fixed; }
    [[nodiscard]] bool clips() const { return needed() > available; }
    [[nodiscard]] bool wrapped() const { return room->kind == Room::Kind::Wrapped; }
};

// A wrapped label that shows texts of its own later is measured with the longest of them.
std::optional<Room> labelRoom(const QLabel& label) {
    QString text = label.text();
    const QVariant longest = label.property(kLongestTextProperty);
    if (label.wordWrap() && longest.isValid())
        text = longest.toString();
    if (text.isEmpty())
        return std::nullopt;
    return Room{&label, text, label.contentsRect(),
                label.wordWrap() ? Room::Kind::Wrapped : Room::Kind::Line};
}

// Beside an option button's indicator, or within a push button's bevel.
std::optional<Room> buttonRoom(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    QStyle::SubElement textArea = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QRadioButton*>(&button)) {
        textArea = QStyle::SE_RadioButtonContents;
    } else if (qobject_cast<const QCheckBox*>(&button)) {
        textArea = QStyle::SE_CheckBoxContents;
    } else if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    return Room{&button, button.text(), button.style()->subElementRect(textArea, &option, &button)};
}

// An editable box's edit field keeps two pixels either side of its text, and the caret at the
// end of the text takes one more; a text any wider scrolls there, its start out of sight.
constexpr int kLineEditMargins = 2 + 2 + 1;

// The box's prompt and every entry of its list, each of which the edit field shows when picked.
QList<Room> comboRooms(const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                QStyle::SC_ComboBoxEditField, &combo);
    if (combo.isEditable())
        field.setWidth(field.width() - kLineEditMargins);
    QList<Room> rooms{Room{&combo, combo.currentText(), field}};
    for (int i = 0; i < combo.count(); ++i)
        rooms.append(Room{&combo, combo.itemText(i), field});
    return rooms;
}

std::optional<Room> roomOf(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return labelRoom(*label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return buttonRoom(*button);
    if (const auto* frame = qobject_cast<const QGroupBox*>(&control))
        return Room{frame, frame->title(), frame->rect(), Room::Kind::Title};
    return std::nullopt;
}

QList<Room> roomsOf(const QWidget& window) {
    QList<Room> rooms;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (const auto* combo = qobject_cast<const QComboBox*>(control))
            rooms.append(comboRooms(*combo));
        else if (std::optional<Room> room = roomOf(*control))
            rooms.append(std::move(*room));
    }
    return rooms;
}

// The pixels a caption's text covers, the last one partly covered included, as the styles and
// QLabel lay it out.
int textWidth(const QFontMetrics& metrics, const QString& text) {
    return static_cast<int>(std::ceil(QFontMetricsF(metrics).horizontalAdvance(text)));
}

int wrappedHeight(const QFontMetrics& metrics, const QString& text, int width) {
    const QRect unbounded(0, 0, width, std::numeric_limits<int>::max() / 2);
    return metrics.boundingRect(unbounded, Qt::TextWordWrap, text).height();
}

// The style places a frame's title for the font, and the title must end within the frame.
Need titleNeed(const Room& room, const QFontMetrics& metrics) {
    const auto& frame = static_cast<const QGroupBox&>(*room.control);
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.fontMetrics = metrics;
    option.text = room.text;
    option.textAlignment = frame.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect title = frame.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                      QStyle::SC_GroupBoxLabel, &frame);
    return {&room, title.width(), title.left(), room.area.width()};
}

Need needIn(const Room& room, const QFontMetrics& metrics) {
    switch (room.kind) {
    case Room::Kind::Wrapped:
        return {&room, wrappedHeight(metrics, room.text, room.area.width()), 0, room.area.height()};
    case Room::Kind::Title:
        return titleNeed(room, metrics);
    case Room::Kind::Line:
        break;
    }
    return {&room, textWidth(metrics, room.text), 0, room.area.width()};
}

// A caption set in italics (the stale result's words) is measured in them.
QList<Need> needsOf(const QList<Room>& rooms, const QFont& font) {
    const QFontMetrics metrics(font);
    QFont italicFont = font;
    italicFont.setItalic(true);
    const QFontMetrics italic(italicFont);
    QList<Need> needs;
    needs.reserve(rooms.size());
    for (const Room& room : rooms)
        needs.append(needIn(room, room.control->font().italic() ? italic : metrics));
    return needs;
}

QList<Need> clipping(const QList<Need>& needs) {
    QList<Need> clipped;
    std::copy_if(needs.cbegin(), needs.cend(), std::back_inserter(clipped),
                 [](const Need& need) { return need.clips(); });
    return clipped;
}

bool fits(const QList<Room>& rooms, const QFont& font) {
    return clipping(needsOf(rooms, font)).isEmpty();
}

// The candidates in the order the search tries them: at each size the normal face of `base`,
// then its condensed one.
QFont candidate(const QFont& base, int size, bool condensed) {
    QFont font = base;
    font.setPointSize(size);
    if (condensed)
        font.setStretch(QFont::SemiCondensed);
    return font;
}

// Widths grow in proportion to the point size, so the clipped captions at `size` tell the
// largest smaller size at which they would fit; a wrapped one's height roughly so.
int predictedSize(const QList<Need>& clipped, int size, int smallest) {
    int predicted = size - 1;
    for (const Need& need : clipped) {
        if (need.scaled <= 0)
            return smallest;
        const double room = need.available - need.fixed;
        const auto fitting = static_cast<int>(std::floor(room * size / need.scaled));
        predicted = std::min(predicted, fitting);
    }
    return std::max(predicted, smallest);
}

// Only a width is surely wider in the normal face; a wrapped text may take as many lines.
bool clipsInNormalFace(const QList<Need>& condensed) {
    return std::any_of(condensed.cbegin(), condensed.cend(), [](const Need& need) {
        return !need.wrapped() && need.scaled / kCondensedWidthAtMost + need.fixed > need.available;
    });
}

} // namespace

// Within one face a caption that clips at one size clips at every larger one, and a caption
// clips in the normal face wherever it clips in the condensed one. So the captions that show
// whole in the condensed face at the base size can be left out below it, and once the largest
// fitting condensed size is found, only the normal face at that same size remains to rule out.
QFont fittingFont(const QWidget& window, const QFont& base) {
    const int top = base.pointSize();
    const int smallest = smallestPointSize(window);
    if (top < smallest)
        return base;
    const QList<Room> rooms = roomsOf(window);
    const QList<Need> clippedAtTop = clipping(needsOf(rooms, candidate(base, top, true)));
    if (clippedAtTop.isEmpty()) {
        const QFont normal = candidate(base, top, false);
        return fits(rooms, normal) ? normal : candidate(base, top, true);
    }
    QList<Room> tight;
    for (const Need& need : clippedAtTop)
        tight.append(*need.room);

    int size = predictedSize(clippedAtTop, top, smallest);
    QList<Need> condensed = needsOf(tight, candidate(base, size, true));
    if (!clipping(condensed).isEmpty()) {
        do {
            if (--size < smallest)
                return candidate(base, smallest, true);
            condensed = needsOf(tight, candidate(base, size, true));
        } while (!clipping(condensed).isEmpty());
    } else {
        for (; size + 1 < top; ++size) {
            QList<Need> larger = needsOf(tight, candidate(base, size + 1, true));
            if (!clipping(larger).isEmpty())
                break;
            condensed = std::move(larger);
        }
    }
    if (!clipsInNormalFace(condensed) && fits(rooms, candidate(base, size, false)))
        return candidate(base, size, false);
    return candidate(base, size, true);
}

QFont measuringFont(const QFont& base) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dotsPerInch = screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 96;
    if (base.pointSize() < smallestPointSize(dotsPerInch))
        return base;
    return candidate(base, base.pointSize(), true);
}
