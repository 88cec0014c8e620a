// The floor for the idle measurements: a Qt window, a tray icon and a timer
// that reads the clipboard every 1500 ms, nothing else. With --text the window
// shows a caption instead of a picture: the floor of a window that has text.

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication Application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QLabel Window;
    Window.setWindowTitle(QStringLiteral("Idle floor"));
    Window.setFixedSize(400, 201);
    if (argc > 1 && QString::fromLatin1(argv[1]) == QLatin1String("--text")) {
        Window.setAutoFillBackground(true);
        QPalette Palette = Window.palette();
        Palette.setColor(QPalette::Window, QColor(202, 69, 64));
        Window.setPalette(Palette);
        Window.setText(QStringLiteral("Check Clipboard"));
    } else {
        QPixmap Skin(400, 201);
        Skin.fill(QColor(202, 69, 64));
        Window.setPixmap(Skin);
    }
    QPixmap Icon(32, 32);
    Icon.fill(Qt::blue);
    QSystemTrayIcon Tray{QIcon(Icon)};
    Tray.show();
    QString Last;
    QTimer Timer;
    Timer.setInterval(1500);
    QObject::connect(&Timer, &QTimer::timeout,
                     [&Last] { Last = QGuiApplication::clipboard()->text().left(19); });
    Timer.start();
    Window.move(0, 0);
    Window.show();
    return QApplication::exec();
}
