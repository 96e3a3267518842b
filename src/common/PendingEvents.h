#pragma once

namespace KorvaleAddin {

/// Lets the host's pending user-interface events run, when an application object exists.
void ProcessPendingEvents();

} // namespace KorvaleAddin
