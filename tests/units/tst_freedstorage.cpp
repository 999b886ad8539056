#include "Utility/Data/LargePages.h"

#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>

namespace
{
long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// As a map's passes hold their storage: each pass's block twice the one
// before, written in full, the one before freed once it is made; the last
// kept until the next map's last is made. The page faults of the blocks'
// writes in the third map: the second one holds more at its peak (its
// last block beside the first map's) and may grow the heap once more.
long FaultsOfThirdMap(std::size_t lastBytes)
{
    char* kept = nullptr;
    long faults = 0;
    for (int map = 0; map < 3; ++map)
    {
        char* previous = nullptr;
        for (std::size_t bytes = lastBytes >> 6; bytes <= lastBytes; bytes *= 2)
        {
            char* block = static_cast<char*>(std::malloc(bytes));
            const long before = MinorFaults();
            std::memset(block, 1, bytes);
            if (map == 2)
                faults += MinorFaults() - before;
            std::free(previous);
            previous = block;
        }
        std::free(kept);
        kept = previous;
    }
    std::free(kept);
    return faults;
}
} // namespace

class TestFreedStorage : public QObject
{
    Q_OBJECT

private slots:
    // A map made again takes the storage the one before freed, not new
    // pages from the system.
    void freedStorageIsProvidedOnce_data()
    {
        QTest::addColumn<int>("megabytes");
        QTest::newRow("passes up to 9 MB, a venue map's quads") << 9;
        QTest::newRow("passes up to 30 MB, just below the limit") << 30;
    }
    void freedStorageIsProvidedOnce()
    {
        KeepFreedStorage();
        QFETCH(int, megabytes);
        const std::size_t bytes = std::size_t(megabytes) << 20;
        // All of it: the blocks below the last take as much again.
        const long pages = long(2 * bytes / 4096);
        const long faults = FaultsOfThirdMap(bytes);
        QVERIFY2(faults < pages / 20, qPrintable(QStringLiteral("%1 faults for %2 pages").arg(faults).arg(pages)));
    }

    // Small blocks freed in a pass are gathered in that pass: none is
    // left in the allocator's fast bins for the next large allocation
    // to gather (thousands of them held one turn for a tenth of a second).
    void smallBlocksFreedAreGatheredWhenAsked()
    {
        std::vector<void*> blocks(100000);
        for (void*& block : blocks)
            block = std::malloc(48);
        // Every other one, so that they have neighbours in use to stay
        // apart from.
        for (std::size_t i = 0; i < blocks.size(); i += 2)
            std::free(std::exchange(blocks[i], nullptr));
        QVERIFY(mallinfo2().fsmblks > 0);
        GatherFreedSmallBlocks();
        const std::size_t left = mallinfo2().fsmblks;
        for (void* block : blocks)
            std::free(block);
        QCOMPARE(left, std::size_t(0));
    }
};

QTEST_APPLESS_MAIN(TestFreedStorage)
#include "tst_freedstorage.moc"
