#pragma once

#include "widgets/host/TappableWidget.h"

namespace pelvane {

class ActionLabel;
class AirDropService;
class DropHighlight;

// The AirDrop tile: files and links dropped on it are sent one by one, in the order they arrive,
// and a click opens the service's window. Where the computer has no AirDrop (every Linux desktop)
// it takes no drop at all, so nothing dropped seems sent, and its tooltip says so.
class AirDropWidget final : public TappableWidget {
    Q_OBJECT
public:
    // Uses the application's service, or the one given.
    explicit AirDropWidget(WidgetContext context, QWidget* parent = nullptr);
    AirDropWidget(WidgetContext context, AirDropService& service, QWidget* parent = nullptr);

    static void openAirDropWindow(AirDropService& service);

    ActionLabel* label() const { return m_label; }
    DropHighlight* highlight() const { return m_highlight; }

    bool takesDrop(const QMimeData& data) const override;
    void dropEntered(QDragEnterEvent* event) override;
    void dropMoved(QDragMoveEvent* event) override;
    void dropLeft() override;
    void dropped(QDropEvent* event) override;

protected:
    void click() override;
    void contextChanged() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool accepts(const QDropEvent& event) const;
    void targeted(bool on);

    AirDropService& m_service;
    ActionLabel* m_label;
    DropHighlight* m_highlight;
};

} // namespace pelvane
