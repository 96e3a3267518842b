/*
 * Checks that the modal answerer turns each way of going wrong into one reported failure instead
 * of a hang. The faulty scenario runs inside a helper that diverts its failures into a list, so
 * the surrounding test passes only if the expected message was reported.
 */
#include "support/ModalAnswerer.h"

#include "hosting/MessageBox.h"

#include <QDialog>
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace KorvaleAddin;
using namespace KorvaleAddin::Testing;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The failures that statement reports, kept from the running test.
template <typename Statement> std::vector<std::string> FailuresOf(Statement &&statement)
{
    testing::TestPartResultArray results;
    {
        // The inner block ends the diversion before the results are read, so later expectations
        // report to the running test again.
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        statement();
    }
    std::vector<std::string> failures;
    for (int i = 0; i < results.size(); ++i)
        failures.push_back(results.GetTestPartResult(i).message());
    return failures;
}

} // namespace

// A test that goes wrong must fail, never hang.
TEST(ModalAnswerer, ClosesAModalThatTheAnswerLeavesOpen)
{
    const std::vector<std::string> failures = FailuresOf([] {
        ModalAnswerer doNothing([](QWidget &) {});
        QDialog dialog;
        ShowModal(dialog);
    });
    EXPECT_THAT(failures, ElementsAre(HasSubstr("the answer left a QDialog open")));
}

TEST(ModalAnswerer, ClosesAModalThatNobodyAnswers)
{
    const std::vector<std::string> failures = FailuresOf([] {
        // The answer itself opens a message box that has no answerer. After 100 ms that box is
        // closed and reported, ShowMessageBox returns, and accept() closes the dialog, which
        // leaves exactly one failure.
        ModalAnswerer openAnother(
            [](QWidget &modal) {
                ShowMessageBox(&modal, QStringLiteral("unexpected"), MsgBoxButtons::Ok,
                               MsgBoxIcon::Information);
                static_cast<QDialog &>(modal).accept();
            },
            100ms);
        QDialog dialog;
        ShowModal(dialog);
    });
    EXPECT_THAT(failures, ElementsAre(HasSubstr("nobody answered a QMessageBox")));
}

TEST(ModalAnswerer, FailsWhenNoModalCame)
{
    // No event loop runs here, so the failure has to come by the time the answerer is destroyed.
    EXPECT_THAT(FailuresOf([] { ModalAnswerer unused([](QWidget &) {}); }),
                ElementsAre(HasSubstr("no modal widget was shown to answer")));
}
