#pragma once

namespace ob {

// The browser engine will not start sandboxed in a process run as root: it ends the whole process
// instead. Run as root, the sandbox is switched off for the engine (said once on stderr) unless the
// environment has already settled it; otherwise nothing changes. Must come before the process's
// first browser view; later calls do nothing.
void AllowBrowserEngineAsRoot();

}  // namespace ob
