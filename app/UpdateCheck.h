#pragma once

// Asking the maker's server for the latest version, at start-up once a week and on demand, and
// offering the update page when a newer one exists. One plain HTTP/1.0 request; the reply's body
// holds the version number.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The program's version is 23.11; the server counts releases by the second number.
constexpr int kUpdateVersionMinor = 11;
// The time-outs of the automatic and the on-demand check.
constexpr int kAutomaticUpdateTimeoutMs = 10000;
constexpr int kOnDemandUpdateTimeoutMs = 20000;
// The most of a reply that is read: a version page is a few hundred bytes.
constexpr size_t kMaxUpdateReply = 64 * 1024;

// The request for the latest version of "SW23", naming the host.
std::string UpdateRequest(std::string_view host);
// The number directly after the first "<body>" (any letter case; leading blanks skipped), or 0
// when there is none, it has no digits or more than nine of them.
int ReadUpdateVersion(std::string_view reply);
// Asks the update host (the deployment's "UpdateHost", "host[:port]") for the latest version
// within the time-out; 0 when it could not be asked or its reply holds no version. Failures are
// logged, or, with logLines, collected there for the caller to log (a worker thread).
int GetLatestUpdateVersion(int timeoutMs, std::vector<std::string>* logLines = nullptr);

// Windows file time now (100-nanosecond steps since 1601, UTC), and the stored check time read
// back (false unless exactly 8 bytes).
uint64_t FileTimeNow();
bool ReadFileTime(const std::vector<uint8_t>& bytes, uint64_t& time);
// Whether the automatic check is due at now, the last check having been at last: a week or more
// later, or the clock set back before it.
bool UpdateCheckDue(uint64_t last, uint64_t now);

// automatic: the start-up check, at most once a week, its answer silent unless an update
// exists; it asks the server on a worker thread so that start-up never waits for the network,
// and FinishUpdateCheck acts on the answer. On demand the check blocks with a wait cursor.
void RunUpdateCheck(bool automatic);
// The frame loop's turn: acts on the automatic check's answer once it has come.
void FinishUpdateCheck();
// Whether an automatic check is still waiting for its answer.
bool UpdateCheckPending();
// What a version number from the server leads to (both ways of the check).
void OnUpdateVersion(int version, bool automatic);
