#pragma once

#include <QUuid>
#include <QWidget>

namespace pelvane {

// Placed behind a widget in the bar, at the widget's frame: the popout controller finds the
// widget's rectangle on screen through it. It registers itself with the shared controller whenever
// it is given an id or shown, and never takes a click from the widget drawn over it.
class WidgetPopoutAnchor final : public QWidget {
    Q_OBJECT
public:
    explicit WidgetPopoutAnchor(QWidget* parent = nullptr);

    const QUuid& id() const { return m_id; }
    void setID(const QUuid& id);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void registerSelf();

    QUuid m_id;
};

} // namespace pelvane
