// Another application that drags plain text, for the X11 tests of drops from other programs.
//   pelvane_test_text_drag X Y TEXT
// Shows a small window at X, Y and prints "ready" once it is shown; a press in it starts a drag of
// TEXT (as text/plain only). It prints "dropped" or "cancelled" when the drag ends, then stays until
// it is ended.

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class Source final : public QWidget {
public:
    explicit Source(QString text)
        : m_text(std::move(text))
    {
        setWindowTitle(QStringLiteral("Text drag source"));
        setStyleSheet(QStringLiteral("background: #3070c0;"));
    }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setText(m_text);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        std::printf(action == Qt::IgnoreAction ? "cancelled\n" : "dropped\n");
        std::fflush(stdout);
    }

    void showEvent(QShowEvent*) override
    {
        QTimer::singleShot(0, [] {
            std::printf("ready\n");
            std::fflush(stdout);
        });
    }

private:
    QString m_text;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s x y text\n", argv[0]);
        return 2;
    }
    Source source(QString::fromLocal8Bit(argv[3]));
    source.setGeometry(QString::fromLatin1(argv[1]).toInt(), QString::fromLatin1(argv[2]).toInt(), 120, 80);
    source.show();
    return app.exec();
}
