#pragma once

#include "dock/previews/PreviewWindow.h"
#include "model/PreviewTarget.h"

#include <QList>
#include <QWidget>
#include <functional>

namespace pelvane {

class DockBackdrop;
class PreviewCard;

// The previewed application's windows side by side on a glass backdrop: a card for each of the first
// eight, all as wide as the number of windows allows. Exactly as large as its cards need.
class PreviewRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal spacing = 10;
    static constexpr qreal padding = 12;
    static constexpr qreal cornerRadius = 18;

    using Select = std::function<void(const PreviewWindow&)>;

    PreviewRow(const PreviewTarget& app, const QList<PreviewWindow>& windows, Select select,
        QWidget* parent = nullptr);

    const PreviewTarget& app() const { return m_app; }
    const QList<PreviewCard*>& cards() const { return m_cards; }
    // Whether see-through pixels show what lies below; the backdrop is opaque otherwise.
    void setCompositing(bool compositing);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PreviewTarget m_app;
    DockBackdrop* m_backdrop;
    QList<PreviewCard*> m_cards;
};

} // namespace pelvane
