// SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_fixture.h"

#include <QColor>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QStyle>

#include <cmath>
#include <functional>
#include <ostream>
#include <utility>

namespace {

// WCAG 2's relative luminance of an sRGB colour, and the contrast ratio of two colours.
double luminance(QRgb colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Text as the pixels show it: the commonest colour of an area is its background, and the pixel
// that stands out most from it is the text's own colour, which the cores of the strokes reach.
struct TextSeen {
    QRgb text = 0;
    QRgb background = 0;
    int pixels = 0; // that differ from the background
    [[nodiscard]] double ratio() const { return contrast(text, background); }
};

void PrintTo(const TextSeen& seen, std::ostream* out) {
    *out << QColor(seen.text).name().toStdString() << " on "
         << QColor(seen.background).name().toStdString() << ", " << seen.ratio() << ":1, "
         << seen.pixels << " pixels";
}

TextSeen textIn(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    TextSeen seen;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            seen.background = it.key();
        }
    }
    seen.text = seen.background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.key() == seen.background)
            continue;
        seen.pixels += it.value();
        if (contrast(it.key(), seen.background) > seen.ratio())
            seen.text = it.key();
    }
    return seen;
}

// The looks a desktop may give the window: Qt's own light palette, a dark palette as Qt's GTK
// theme gives it, and a user's style sheet that sets colours, which no palette of the window's
// can change.
struct Look {
    const char* name;
    std::function<void()> apply;
};

// The colours measured on Qt's GTK theme under Adwaita:dark: text #f0f0f0 on #313131, boxes
// #242424, and #828282 for disabled text.
QPalette darkPalette() {
    const QColor text(0xf0, 0xf0, 0xf0);
    const QColor window(0x31, 0x31, 0x31);
    const QColor disabled(0x82, 0x82, 0x82);
    QPalette dark;
    for (const auto& [role, colour] : {std::pair{QPalette::Window, window},
                                       {QPalette::Button, window},
                                       {QPalette::Base, QColor(0x24, 0x24, 0x24)},
                                       {QPalette::WindowText, text},
                                       {QPalette::Text, text},
                                       {QPalette::ButtonText, text}}) {
        dark.setColor(role, colour);
    }
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, disabled);
    return dark;
}

const Look kLooks[] = {
    {"light palette", [] { QApplication::setPalette(QApplication::style()->standardPalette()); }},
    {"dark palette", [] { QApplication::setPalette(darkPalette()); }},
    {"style sheet",
     [] {
         qApp->setStyleSheet(
             QStringLiteral("QWidget { color: #1a1a1a; background-color: #fdf6e3; }"));
     }},
};

// WCAG 1.4.3's least contrast for text.
constexpr double kReadable = 4.5;

class Form1Look : public WindowTest {
protected:
    void SetUp() override {
        palette = QApplication::palette();
        WindowTest::SetUp();
    }

    void TearDown() override {
        qApp->setStyleSheet(QString());
        QApplication::setPalette(palette);
        WindowTest::TearDown();
    }

    QImage shot() const { return form->grab().toImage(); }

    // The shot's pixels that lie wholly inside an area of a widget of the window: at a
    // fractional scale the pixels at its edges are shared with what lies beside it.
    QRect inShot(const QWidget* widget, const QRect& area) const {
        const qreal ratio = form->devicePixelRatioF();
        const QPointF topLeft = QPointF(widget->mapTo(form.get(), area.topLeft())) * ratio;
        const QPointF end = topLeft + QPointF(area.width(), area.height()) * ratio;
        return QRect(QPoint(static_cast<int>(std::ceil(topLeft.x())),
                            static_cast<int>(std::ceil(topLeft.y()))),
                     QPoint(static_cast<int>(std::floor(end.x())) - 1,
                            static_cast<int>(std::floor(end.y())) - 1));
    }

    // The words that say a result is stale, and where the window shows them.
    QLabel* staleWords() const { return form->findChild<QLabel*>(QStringLiteral("Label8")); }

    QPalette palette;
};

// After a result and after an input changes, in every look: the sentence keeps 4.5:1 against
// its background as the pixels show it, and the stale words show, readable, only while the
// result is stale.
TEST_F(Form1Look, TheResultIsReadableAndItsStaleStateIsSaidInWords) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        look.apply();
        openForm();
        auto* label = control<QLabel>("Label6");
        click("Option4");
        enter({});
        ASSERT_FALSE(calculate().shown);
        QImage current = shot();
        type(control<QLineEdit>("Text1"), QStringLiteral("500"));
        QImage stale = shot();

        ASSERT_EQ(result(), QString::fromUtf8(kExampleSentence));
        QRect sentence = label->contentsRect();
        QLabel* words = staleWords();
        if (words != nullptr)
            sentence.setBottom(std::min(sentence.bottom(), words->geometry().top() - 1));
        const QRect sentenceInShot = inShot(label, sentence);
        for (const auto& [state, image] : {std::pair{"current", &current}, {"stale", &stale}}) {
            const TextSeen seen = textIn(*image, sentenceInShot);
            EXPECT_GT(seen.pixels, 0) << state << " sentence not drawn";
            EXPECT_GE(seen.ratio(), kReadable)
                << state << " sentence: " << testing::PrintToString(seen);
        }
        auto* frame = control("Frame2");
        const QRect frameInShot = inShot(frame, frame->rect());
        EXPECT_NE(current.copy(frameInShot), stale.copy(frameInShot))
            << "a stale result looks exactly like a current one";

        if (words == nullptr) {
            ADD_FAILURE() << "no words on the window say that the result is stale";
            continue;
        }
        EXPECT_EQ(words->text(),
                  QStringLiteral("Resultado de los datos anteriores; pulse Calcular"));
        const QRect wordsInShot = inShot(words, words->contentsRect());
        EXPECT_EQ(textIn(current, wordsInShot).pixels, 0) << "stale words on a current result";
        const TextSeen seenWords = textIn(stale, wordsInShot);
        EXPECT_GT(seenWords.pixels, 0) << "stale words not drawn";
        EXPECT_GE(seenWords.ratio(), kReadable) << testing::PrintToString(seenWords);

        ASSERT_FALSE(calculate().shown);
        EXPECT_EQ(textIn(shot(), wordsInShot).pixels, 0) << "stale words after Calcular";
    }
}

} // namespace
