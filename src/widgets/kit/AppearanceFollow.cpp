#include "widgets/kit/AppearanceFollow.h"

#include <QEvent>
#include <QWidget>

namespace pelvane {

namespace {

// Lives as the widget's child; hears the widget's palette changes, which a new application palette
// sends down to every widget.
class AppearanceFollower final : public QObject {
public:
    AppearanceFollower(QWidget* widget, std::function<void()> apply)
        : QObject(widget)
        , m_apply(std::move(apply))
        , m_appearance(SystemColors::currentAppearance())
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
            // What `apply` sets is a palette change of its own too; it runs once per appearance.
            if (const auto now = SystemColors::currentAppearance(); now != m_appearance) {
                m_appearance = now;
                m_apply();
            }
        }
        return false;
    }

private:
    std::function<void()> m_apply;
    SystemColors::Appearance m_appearance;
};

} // namespace

void followAppearance(QWidget* widget, std::function<void()> apply)
{
    apply();
    onAppearanceChange(widget, std::move(apply));
}

void onAppearanceChange(QWidget* widget, std::function<void()> apply)
{
    new AppearanceFollower(widget, std::move(apply));
}

void followAppearance(
    QWidget* widget, QPalette::ColorRole role, QColor (*color)(SystemColors::Appearance), qreal opacity)
{
    followAppearance(widget, [widget, role, color, opacity] {
        QPalette palette = widget->palette();
        palette.setColor(role, SystemColors::withOpacity(color(SystemColors::currentAppearance()), opacity));
        widget->setPalette(palette);
    });
}

} // namespace pelvane
