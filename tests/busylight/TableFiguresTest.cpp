#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include <gmock/gmock.h>

#include "busylight/BLSharedMemImpl.h"
#include "tests/busylight/RawTable.h"
#include "tests/support/Figures.h"
#include "tests/support/Journal.h"

namespace telk::test {
namespace {

namespace busylight = telk_sdk::busylight;
using busylight::internal::CBLSharedMemLock;
using interprocess::Now;
using interprocess::Stamp;

// Lets a test act on the table thread at the moment that it writes a line.
struct ReactingLogger : busylight::IBusyLightLogger, Journal {
    void WriteLog(busylight::LogLevel, const std::string& text) override {
        Add(text);
        if (react) {
            react(text);
        }
    }

    std::function<void(const std::string&)> react;  // Set while no table thread runs.
};

// The outside check of the table's figures, which every instance on the machine goes by, whatever its version. The
// numbers are written out here; other tests may wait by the layout's constants.
struct TableFigures : testing::Test {
    TableFigures() { RawTable::RemoveFromMachine(); }
    ~TableFigures() override {
        shared.reset();
        std::filesystem::remove(SemaphorePath(RawTable::kMutexName));
        RawTable::RemoveFromMachine();
    }

    void Join() {
        shared.emplace(log, [](const auto&) {});
    }

    ReactingLogger log;
    std::optional<busylight::internal::CBLSharedMemImpl> shared;
};

TEST_F(TableFigures, AnInstanceVisitsTheTableEvery400Milliseconds) {
    Join();
    const auto table = RawTable::Open();
    // Stamped at every visit.
    const auto gaps = GapsBetweenRenewals([&] { return table.Get<Stamp>(RawTable::kLockTime); }, 5);
    EXPECT_THAT(gaps, testing::Each(testing::Ge(400)));
    EXPECT_LT(Median(gaps), 500);
}

TEST_F(TableFigures, ARecordExpires2000MillisecondsAfterItsLastRefresh) {
    auto table = RawTable::Create();
    table.Occupy(1, "younger");
    table.Occupy(2, "older");
    std::atomic<bool> written = false, judged = false, youngerKept = false, olderKept = false;
    // An instance that has published nothing says so in each visit, after it has taken the time by which it judges
    // the records and before it judges them.
    log.react = [&](const std::string& line) {
        if (line != "Softphone name can't be empty....") {
            return;
        }
        const Stamp now = Now();
        if (!written) {
            // The visit took its time after the lock's stamp, and so in this very millisecond.
            if (table.Get<Stamp>(RawTable::kLockTime) == now) {
                table.Put(RawTable::kSlotSize + RawTable::kRefreshed, now - 1999);
                table.Put(2 * RawTable::kSlotSize + RawTable::kRefreshed, now - 2000);
                written = true;
            }
        } else if (!judged) {
            youngerKept = table.InUse(1);
            olderKept = table.InUse(2);
            judged = true;
        }
    };

    Join();
    ASSERT_TRUE(Eventually([&] { return judged.load(); }));
    shared.reset();
    EXPECT_TRUE(youngerKept) << "expired at 1999 ms";
    EXPECT_FALSE(olderKept) << "kept at 2000 ms";
}

TEST_F(TableFigures, AMutexTakenMoreThan10000MillisecondsAgoHasLostItsHolder) {
    // The judgement reads the clock itself: one that began and ended in the same millisecond read that millisecond.
    const auto judge = [](Stamp age) {
        for (;;) {
            const Stamp now = Now();
            const bool abandoned = CBLSharedMemLock::ShouldResetBLSharedMemLock(now - age);
            if (Now() == now) {
                return abandoned;
            }
        }
    };
    EXPECT_FALSE(judge(10'000));
    EXPECT_TRUE(judge(10'001));
}

TEST_F(TableFigures, ARecoveryThatBegan2001MillisecondsAgoHasLostItsProcess) {
    // A mutex whose name leads nowhere turns every visit away, and the visit says so just before it judges the
    // recovery under way.
    std::filesystem::create_directory(SemaphorePath(RawTable::kMutexName));
    auto table = RawTable::Create();
    EdgeProbe probe({{2000, false}, {2001, true}}, [&table](Stamp stamp) {
        table.Put<Stamp>(RawTable::kLockTime, 1);
        table.Put<char>(RawTable::kRecoveryFlag, 1);
        table.Put(RawTable::kRecoveryStart, stamp);
    });
    const auto testThread = std::this_thread::get_id();
    int refusedVisits = 0;
    bool recovering = false;
    log.react = [&](const std::string& line) {
        if (line == "busylight shared mem lock recovery start") {
            probe.Judge(true);
            recovering = true;
        } else if (line.starts_with("Failed to open/create busylight shared mem mutex") &&
                   std::this_thread::get_id() != testThread && !std::exchange(recovering, false)) {
            probe.Judge(false);
            if (++refusedVisits > 1) {  // The first refusal is never judged.
                probe.Arm();
            }
        }
    };

    Join();
    ASSERT_TRUE(Eventually([&] { return probe.IsDone(); }));
    shared.reset();
    log.react = nullptr;
    EXPECT_EQ(probe.Verdicts(), probe.Expected());
}

TEST_F(TableFigures, TheTableAndItsMutexAreMadeForEveryUser) {
    const NoUmask asked;
    Join();
    EXPECT_EQ(ModeOf(RegionPath(RawTable::kName)), 0666);
    EXPECT_EQ(ModeOf(SemaphorePath(RawTable::kMutexName)), 0666);
}

}  // namespace
}  // namespace telk::test
