#pragma once

#include <QString>

class QWidget;

namespace pelvane {

class RollingText;

// The roll of a view's figure, made when the view is first given one: the view passes every change
// of its text through here and draws with `rolling()` once there is one.
class RollingFigure {
public:
    // The view must outlive this (a member of the view does); it owns the roll.
    explicit RollingFigure(QWidget& view);

    RollingText* rolling() const { return m_rolling; }
    // A plain text: any roll ends and shows it at once.
    void setText(const QString& text);
    // A figure replacing `shown`: its changed characters roll while the view is in sight.
    void setNumericText(const QString& shown, const QString& text, double value);

private:
    QWidget& m_view;
    RollingText* m_rolling = nullptr;
};

} // namespace pelvane
