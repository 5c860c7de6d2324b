#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace pelvane {

// Plain text of a tile in up to `maximumLines` lines across its width: it first shrinks, down to
// `minimumScale` of its font, then wraps, and the last line is cut short. Drawn as given, never as
// markup.
class FittedLines final : public QWidget {
    Q_OBJECT
public:
    explicit FittedLines(QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(QString text);
    void setTextFont(QFont font);
    const QFont& textFont() const { return m_font; }
    void setColor(QColor color);
    const QColor& color() const { return m_color; }
    // Qt::AlignLeading or Qt::AlignHCenter; lines are centred vertically.
    void setAlignment(Qt::Alignment alignment);
    void setMaximumLines(int lines);
    void setMinimumScale(qreal scale);
    void setStruckThrough(bool struck);
    bool isStruckThrough() const { return m_font.strikeOut(); }

    // The lines and the font they are drawn in at the current width.
    QStringList shownLines() const;
    QFont shownFont() const;
    // The height the text needs at `width`.
    qreal heightFor(qreal width) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QFont m_font;
    QColor m_color;
    Qt::Alignment m_alignment = Qt::AlignLeading;
    int m_maximumLines = 1;
    qreal m_minimumScale = 0.7;
};

} // namespace pelvane
