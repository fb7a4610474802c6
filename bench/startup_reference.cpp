// The yardstick of the start-up benchmark: a Qt Widgets program of our own
// that does nothing but show a window with a two-column table of a few rows,
// the least a program with a listing can do. Started with --start-time, it
// behaves as quelmo does: once the table has painted, it writes the system's
// monotonic clock (seconds) to standard output and ends.
#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

class FirstPaintReport : public QObject {
 public:
  explicit FirstPaintReport(QWidget* view) : QObject(view) { view->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !reported_) {
      reported_ = true;
      QTimer::singleShot(0, this, [] {
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  bool reportStart = false;
  for (int i = 1; i < argc; ++i) reportStart = reportStart || std::strcmp(argv[i], "--start-time") == 0;
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Reference"));
  auto* model = new QStandardItemModel(20, 2, &window);
  model->setHorizontalHeaderLabels({QStringLiteral("LAT"), QStringLiteral("RUS")});
  for (int r = 0; r < 20; ++r) {
    model->setItem(r, 0, new QStandardItem(QStringLiteral("aqua, ae, f")));
    model->setItem(r, 1, new QStandardItem(QStringLiteral("вода")));
  }
  auto* view = new QTableView(&window);
  view->setModel(model);
  view->verticalHeader()->hide();
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(view);
  window.resize(640, 480);
  if (reportStart) new FirstPaintReport(view->viewport());
  window.show();
  return app.exec();
}
