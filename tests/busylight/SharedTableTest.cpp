/*
 * Tests the shared table by itself, without a controller or lights. SetBLStateInfo hands over a
 * record, the table thread publishes it at its next visit and calls back with all the records, and
 * the tests wait for the line that this callback leaves in deliveries. The table outlives the
 * objects that use it, so each test first removes it from the machine. To act at an exact moment,
 * tests hook into the logger or into the end of a visit and play another process there through
 * RawTable.
 */
#include <optional>
#include <utility>

#include <gmock/gmock.h>

#include "busylight/BLSharedMemImpl.h"
#include "tests/busylight/RawTable.h"
#include "tests/support/Journal.h"
#include "util/ScopeExit.h"

namespace telk::test {
namespace {

namespace bip = boost::interprocess;
namespace busylight = telk_sdk::busylight;
using busylight::BLStateInfo;
using interprocess::Now;
using testing::ElementsAre;

// Runs react in the middle of the table code, on the thread that writes the trigger line and
// before WriteLog returns. Both members are plain and unguarded, so set them before Join starts
// the thread.
struct ReactingLogger : busylight::IBusyLightLogger, Journal {
    void WriteLog(busylight::LogLevel, const std::string& text) override {
        // The line is kept before react runs, so it is in the journal even when react throws.
        Add(text);
        if (text == trigger) {
            react();
        }
    }

    std::string trigger;
    std::function<void()> react;
};

BLStateInfo Record(const std::string& name, const std::string& presence = "Busy",
                   const std::string& callState = "CALL_HOLD") {
    return {.softphoneName = name, .presence = presence, .callState = callState};
}

struct BusylightTable : testing::Test {
    BusylightTable() { RawTable::RemoveFromMachine(); }

    void Join(busylight::internal::CBLSharedMemImpl::VisitHook afterVisit = {}) {
        shared.emplace(
            log,
            [this](const auto& records) {
                // The names follow the order of the records, so slots holding "a" and "c" give
                // "delivered a c".
                std::string names = "delivered";
                for (const auto& record : records) {
                    names += " " + record.softphoneName;
                }
                deliveries.Add(names);
            },
            std::move(afterVisit));
    }

    void PublishAndWait(const BLStateInfo& record) {
        // The count is taken before the record is handed over. Taken afterwards, it might already
        // include the delivery, and the wait would then be for one that never comes.
        const size_t before = deliveries.Count("delivered");
        ASSERT_TRUE(shared->SetBLStateInfo(record));
        ASSERT_TRUE(deliveries.WaitFor("delivered", before + 1));
    }

    ReactingLogger log;
    Journal deliveries;
    // Declared last and so destroyed first: the table thread uses the log and the deliveries,
    // which must outlive it.
    std::optional<busylight::internal::CBLSharedMemImpl> shared;
};

TEST_F(BusylightTable, ARecordLiesAtItsOffsetsAndStaysWhenTheProcessLeaves) {
    const auto start = Now();
    Join();
    // 31 characters are the longest text accepted; with its terminating zero it fills a field of
    // 32 bytes.
    auto record = Record(std::string(31, 'n'));
    record.presentingContent = true;
    PublishAndWait(record);
    // The instance has to be gone before the bytes are compared, as each visit of its thread would
    // stamp them anew.
    shared.reset();

    bip::offset_t size = 0;
    bip::shared_memory_object(bip::open_only, RawTable::kName, bip::read_only).get_size(size);
    EXPECT_EQ(size, 23704);

    auto table = RawTable::Open();
    // The three stamps depend on the clock, so they are checked against the span of the test and
    // then zeroed, which lets the rest be compared byte for byte.
    for (const size_t offset : {RawTable::kChanged, RawTable::kRefreshed, RawTable::kLockTime}) {
        EXPECT_THAT(table.Get<std::int64_t>(offset), testing::AllOf(testing::Ge(start), testing::Le(Now()))) << offset;
        table.Put<std::int64_t>(offset, 0);
    }
    std::string expected(RawTable::kSize, '\0');
    // The offsets are written out and not taken from RawTable, so a shifted field shows up here.
    // The texts lie 32 bytes apart, at 34, 66 and 98, and everything not named must be zero.
    expected[1] = expected[152] = 1;
    expected.replace(34, 31, record.softphoneName).replace(66, 4, "Busy").replace(98, 9, "CALL_HOLD");
    EXPECT_TRUE(table.Bytes(0, RawTable::kSize) == expected);
}

TEST_F(BusylightTable, RefusesEmptyAndOverlongTextsAndKeepsTheEarlierRecord) {
    Join();
    EXPECT_TRUE(shared->SetBLStateInfo(Record("kept")));
    // These are the two lengths just outside the accepted range of 1 to 31.
    for (const size_t length : {0, 32}) {
        const std::string text(length, 'x');
        const std::string complaint =
            " can't be empty or can't be more than MAX_STRING_SIZE: " + std::to_string(length);
        EXPECT_FALSE(shared->SetBLStateInfo(Record(text)));
        EXPECT_FALSE(shared->SetBLStateInfo(Record("a", text)));
        EXPECT_FALSE(shared->SetBLStateInfo(Record("a", "Busy", text)));
        for (const char* field : {"Softphone name", "Presence state", "Call state"}) {
            // The complaint includes the length, so the count of one holds for each pass of the
            // loop separately.
            EXPECT_EQ(log.Count(field + complaint), 1) << field;
        }
    }
    EXPECT_TRUE(deliveries.WaitFor("delivered kept"));
}

TEST_F(BusylightTable, ASoftphoneGetsItsOldSlotAndOnlyANewPresenceIsStamped) {
    constexpr size_t kChanged = 3 * RawTable::kSlotSize + RawTable::kChanged;
    auto table = RawTable::Create();
    // Slot 3 carries the name but is not in use. The softphone must come back to it although slots
    // 0 to 2 are free.
    table.PutBytes(3 * RawTable::kSlotSize + RawTable::kSoftphone, "a");
    Join();
    PublishAndWait(Record("a"));
    EXPECT_TRUE(table.InUse(3));
    const auto stamp = table.Get<std::int64_t>(kChanged);

    // Only the call state changes here, so the change time must stay; it tells which presence is
    // the newest.
    PublishAndWait(Record("a", "Busy", "CALL_ACTIVE"));
    EXPECT_EQ(table.Get<std::int64_t>(kChanged), stamp);
    PublishAndWait(Record("a", "Away"));
    EXPECT_GT(table.Get<std::int64_t>(kChanged), stamp);
}

TEST_F(BusylightTable, RefreshesItsRecordAndHearsOfOthersOnlyAtAnExpiry) {
    auto table = RawTable::Create();
    Join();
    PublishAndWait(Record("a"));
    table.Occupy(1, "b");
    table.Occupy(2, "c");
    // Each visit renews the refresh time, so two increases prove that two visits saw "b" and "c"
    // without delivering them.
    for (int visit = 0; visit < 2; ++visit) {
        const auto refreshed = table.Get<std::int64_t>(RawTable::kRefreshed);
        ASSERT_TRUE(Eventually([&] { return table.Get<std::int64_t>(RawTable::kRefreshed) > refreshed; }));
    }

    // The format's figure, written out like the layout: other processes free a slot at just this age.
    table.Put(RawTable::kSlotSize + RawTable::kRefreshed, Now() - 2000);
    ASSERT_TRUE(deliveries.WaitFor("delivered", 2));
    // The second delivery comes from the expiry of "b" and is the first to mention "c".
    EXPECT_THAT(deliveries.All(), ElementsAre("delivered a", "delivered a c"));
}

TEST_F(BusylightTable, ALockIsLeftToALiveHolderOrRecovererAndTakenFromADeadOne) {
    const struct {
        const char* name;
        // Ages are subtracted from the current time, so the recovery age of -60'000 puts the start
        // a minute ahead and keeps that recoverer alive throughout its case.
        std::int64_t lockAge, recoveryAge;
        bool recovering, recovers;
    } cases[] = {
        // The format's figures, written out like the layout: the edges at which other processes recover.
        {"LiveHolder", 5000, 0, false, false},
        {"DeadHolder", 10'001, 0, false, true},
        {"LiveRecoverer", 10'001, -60'000, true, false},
        {"DeadRecoverer", 10'001, 2001, true, true},
    };
    auto table = RawTable::Create();
    for (const auto& test : cases) {
        log.Take();
        deliveries.Take();
        interprocess::CNamedMutex mutex(RawTable::kMutexName);
        // The case before left the mutex locked; removing the name gives this case a fresh one.
        mutex.Remove();
        Journal visits;
        // It is -1 until the hold begins, 0 at the hold, and then the number of visits since. Only
        // the visit hook touches it, so it needs no lock.
        int visitsSinceHold = -1;  // The table thread's own.
        Join([&] {
            if (visitsSinceHold >= 0) {
                visits.Add("visit " + std::to_string(++visitsSinceHold) + " since the hold");
            } else if (deliveries.Has("delivered a")) {
                // Another process takes the mutex once this one has published, at the time that the case gives.
                EXPECT_TRUE(mutex.Open() && mutex.TryLock());
                table.Put(RawTable::kLockTime, Now() - test.lockAge);
                table.Put(RawTable::kRecoveryStart, Now() - test.recoveryAge);
                table.Put(RawTable::kRecoveryFlag, test.recovering);
                visitsSinceHold = 0;
            }
        });
        const ScopeExit leave([&] { shared.reset(); });  // Before what its visits use goes.
        PublishAndWait(Record("a"));

        ASSERT_TRUE(visits.WaitFor("visit 1 since the hold"));
        // Even a lock time that is already too old must survive the first visit that finds the
        // mutex taken; recovery may start with the second.
        EXPECT_FALSE(log.Has("recovery start")) << "a holder gets the time to stamp the lock";
        ASSERT_TRUE(visits.WaitFor("visit 2 since the hold"));
        EXPECT_EQ(log.Has("busylight shared mem lock recovery start"), test.recovers) << test.name;
        // A recovery shows as one more delivery of the same record.
        EXPECT_EQ(deliveries.Count("delivered a"), test.recovers ? 2 : 1) << test.name;
        // The flag of a live recoverer is left set, while that of a dead one is cleared by the
        // instance that takes over.
        EXPECT_EQ(table.Get<bool>(RawTable::kRecoveryFlag), test.recovering && !test.recovers) << test.name;
    }
}

TEST_F(BusylightTable, AProcessThatArrivesDuringTheCreationIsNeitherInTheWayNorWipedOut) {
    // In the first moment the other process creates the table just before this one does; in the
    // second it finds the table only just created. Its record in slot 0 must survive both.
    const std::pair<const char*, RawTable (*)()> moments[] = {
        {"Create shared memory for busylight", RawTable::Create},
        {"Busylight shared mem: Created", RawTable::Open},
    };
    for (const auto& moment : moments) {
        log.trigger = moment.first;
        log.react = [&] { moment.second().Occupy(0, "early"); };
        Join();
        PublishAndWait(Record("a"));
        shared.reset();
        EXPECT_THAT(deliveries.Take(), ElementsAre("delivered early a")) << moment.first;
        // Without this the second moment would find a table and have no creation to interrupt.
        RawTable::RemoveFromMachine();
    }
}

TEST_F(BusylightTable, ATableThatCannotBeHadIsLoggedAndRecordsAreStillTaken) {
    log.trigger = "Create shared memory for busylight";
    // The exception leaves the logger in the middle of the creation and stands for any failure
    // there. Join must not pass it on.
    log.react = [] { throw interprocess::Error("no room"); };
    Join();
    EXPECT_TRUE(log.Has("Exception on busylight shared memory open/create:no room"));
    EXPECT_TRUE(shared->SetBLStateInfo(Record("a")));
    // No thread runs without a table, so the accepted record is never delivered.
    EXPECT_FALSE(log.Has("thread start"));
    shared.reset();
    EXPECT_FALSE(deliveries.Has("delivered"));
}

}  // namespace
}  // namespace telk::test
