#include "widgets/system/SystemViewParts.h"

#include "widgets/kit/ElidedLabel.h"

#include <QVBoxLayout>

namespace pelvane {

ElidedLabel* SystemViewParts::passiveLabel(QWidget* parent, QColor color)
{
    auto* text = new ElidedLabel({}, parent);
    if (color.isValid())
        text->setColor(color);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    return text;
}

QWidget* SystemViewParts::column(const QList<QWidget*>& rows, int spacing)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* row : rows)
        layout->addWidget(row);
    return box;
}

} // namespace pelvane
