#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace KorvaleAddin::Testing {

/**
 * A child process that writes in a loop until it is killed: a program killed in the middle
 * of a write, or one of two programs writing the same file at once. The child prints a
 * line once it is ready to write.
 * @code
 * LoopingChild writer;
 * ASSERT_TRUE(writer.Start(ROSTER_WRITE_CHILD, {modDir, "1000"}));
 * std::this_thread::sleep_for(5ms);
 * EXPECT_TRUE(writer.Kill());
 * @endcode
 */
class LoopingChild
{
public:
    LoopingChild() = default;
    ~LoopingChild();
    LoopingChild(const LoopingChild &) = delete;
    LoopingChild &operator=(const LoopingChild &) = delete;

    /// Starts program and waits for its first line; false when it never got ready.
    bool Start(const QString &program, const QStringList &arguments);
    /// Kills the child and waits for its end; false when it had ended by itself.
    bool Kill();

private:
    QProcess m_process;
};

} // namespace KorvaleAddin::Testing
