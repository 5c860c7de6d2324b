#pragma once

#include "widgets/kit/WidgetContext.h"

#include <QString>
#include <QWidget>

namespace pelvane {

// The time progress's line on a bottom Dock, in the headline font: the period's label at the left,
// the percentage (digits of one width) at the right, sharing a baseline. Too wide a line shrinks to
// 70 % and then cuts the label short.
class TimeProgressRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal minimumGapShare = 0.1;

    explicit TimeProgressRow(WidgetContext context, QWidget* parent = nullptr);

    void setContext(WidgetContext context);
    const QString& label() const { return m_label; }
    const QString& percent() const { return m_percent; }
    void setTexts(QString label, QString percent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WidgetContext m_context;
    QString m_label;
    QString m_percent;
};

} // namespace pelvane
