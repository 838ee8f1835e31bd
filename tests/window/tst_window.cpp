#include <QTest>
class tst_Window : public QObject { Q_OBJECT }; QTEST_MAIN(tst_Window)
#include "tst_window.moc"
