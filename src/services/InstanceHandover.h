#pragma once

#include <QStringList>

#include <chrono>
#include <optional>

// How a relaunched Tessarine takes over from the instance that started it: the old one
// starts the new one with a marker argument naming its own process id, then quits; the new
// one waits for that process to end before it claims the single instance.
namespace InstanceHandover {

// The marker's prefix; the process id follows it, "--wait-for-process=1234".
inline constexpr char waitForProcessPrefix[] = "--wait-for-process=";

// The arguments for the new instance: this one's arguments without the program name and
// without an older marker, then the marker naming processId.
QStringList argumentsForNewInstance(const QStringList &currentArguments, qint64 processId);

// The process the marker in arguments names, if there is a well-formed one.
std::optional<qint64> processToWaitFor(const QStringList &arguments);

// Blocks until the process has ended (also when it is a zombie no one reaps) or timeout
// has passed; true when it ended. A process that does not exist has ended.
bool waitForProcessToEnd(qint64 processId, std::chrono::milliseconds timeout);

} // namespace InstanceHandover
