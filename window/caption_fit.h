// SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QFont>
#include <QString>

class QWidget;

// The window's layout is in fixed pixels, so a font whose captions are wider than their
// controls would clip them. These choose the font in which every caption shows whole.

// A word-wrapped label that shows texts of its own later (a result) holds the longest of them in
// this property; it is measured with that text, against its height, before it shows any.
inline constexpr const char* kLongestTextProperty = "longestText";

// The largest size of `base`'s family, in its normal face or else its condensed one, at which
// every caption of `window` (labels, buttons, option buttons, frames' titles, and the material
// box's prompt and each of its entries) shows whole in the text area its style gives it; `base`
// itself when it already fits or is already smaller than the smallest readable size (8 pixels), and
// the condensed face at that size when nothing fits. One measurement of every caption in the
// condensed face at `base`'s size predicts the size, and real measurements of the captions that can
// clip confirm it.
QFont fittingFont(const QWidget& window, const QFont& base);

// The font to build the window in before fittingFont has chosen: the condensed face at `base`'s
// size, which fittingFont measures first anyway. Building in it, and switching to the chosen
// size before the window is shown, loads no face the window does not need.
QFont measuringFont(const QFont& base);

// Builds a window with `build` and gives the application the font that fits it, before the
// window is shown: built in measuringFont, it is measured, and switched once.
template <typename Build> auto buildInFittingFont(Build build) {
    const QFont base = QApplication::font();
    QApplication::setFont(measuringFont(base));
    auto window = build();
    QApplication::setFont(fittingFont(*window, base));
    return window;
}
