#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

namespace pelvane {

// Renders `widget` with its children into an image of its size at one pixel per point, on
// `background` (transparent by default), the way it would appear on screen.
QImage renderWidget(QWidget& widget, QColor background = Qt::transparent);

// When PELVANE_SNAPSHOT_DIR is set, saves `image` there as "<Suite>.<Test>.png", or
// "<Suite>.<Test>-<suffix>.png" when a suffix is given, so a person can look at what a view test
// drew. Does nothing otherwise.
void saveSnapshot(const QImage& image, const QString& suffix = {});

// The largest difference of one colour channel, alpha included, between two pictures within
// `area` (all of `one` when none is given).
int largestDifference(const QImage& one, const QImage& other, const QRect& area = {});

// How many pixels of two pictures of one size differ; -1 when their sizes differ.
int differingPixels(const QImage& one, const QImage& other);

} // namespace pelvane
