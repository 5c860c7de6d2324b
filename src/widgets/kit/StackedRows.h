#pragma once

#include <QList>

class QWidget;

namespace pelvane {

// `rows` stacked without margins, `spacing` apart, in a new widget that owns them.
QWidget* stackedRows(const QList<QWidget*>& rows, int spacing);

} // namespace pelvane
