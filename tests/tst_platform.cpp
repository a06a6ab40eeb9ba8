// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

#include <QFile>
#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

#include <unistd.h>

namespace {

const std::size_t MiB = 1 << 20;

// The memory of the process in RAM, in bytes.
qint64 resident()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

} // namespace

// What the program asks of the C library for the memory that Qt's D-Bus
// thread leaves freed after a client's large call.
class tst_Platform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void freedByAnotherThreadGivenBack_data();
    void freedByAnotherThreadGivenBack();
};

void tst_Platform::initTestCase()
{
#if !defined(__GLIBC__) || defined(MINHATELA_SANITIZE)
    QSKIP("Only the GNU C library's own allocator keeps freed memory this way");
#endif
    // A large block freed makes the library keep blocks up to its size for
    // later, as one of a client's calls does.
    QByteArray(16 * MiB, '\1');
}

void tst_Platform::freedByAnotherThreadGivenBack_data()
{
    QTest::addColumn<bool>("lastKept");

    QTest::newRow("all freed") << false;
    QTest::newRow("the last still in use") << true;
}

// Another thread takes 8 MiB in blocks of 1 MiB, writes them and frees them
// (all, or all but a small one after them): all of it is given back.
void tst_Platform::freedByAnotherThreadGivenBack()
{
    QFETCH(bool, lastKept);

    QByteArray kept;
    std::unique_ptr<QThread> reader(QThread::create([&kept, lastKept] {
        std::vector<QByteArray> blocks;
        for (int i = 0; i < 8; ++i)
            blocks.emplace_back(MiB, '\1');
        if (lastKept)
            kept = QByteArray(64, '\1');
    }));
    // From what is in use now, not from what earlier tests left.
    Platform::giveBackFreed();
    const qint64 start = resident();
    reader->start();
    QVERIFY(reader->wait());
    const qint64 before = resident();
    // Kept by the library, as after a call.
    QVERIFY(before - start >= qint64(6 * MiB));
    Platform::giveBackFreed();
    const qint64 after = resident();
    kept.clear();
    QVERIFY2(before - after >= qint64(6 * MiB),
             qPrintable(QStringLiteral("%1 MiB given back").arg((before - after) / double(MiB))));
}

int main(int argc, char **argv)
{
    // Before any thread starts, as in the program: the test's watchdog is one.
    Platform::keepOneHeap();
    QCoreApplication application(argc, argv);
    tst_Platform test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_platform.moc"
