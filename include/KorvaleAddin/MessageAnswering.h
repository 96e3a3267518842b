#pragma once

/// \file
/// MessageAnswering, who answers the message boxes and dialogs that the library's controls
/// open, and the error of a call by name that opened one nobody answered. Shared by the
/// library (SetMessageAnswering, ControlHosting.h) and the add-in plugin (AddinAnswering,
/// AddinPlugin.h).

namespace KorvaleAddin {

/**
 * Who answers the message boxes and modal dialogs of the library's controls.
 *
 * The controls tell the user of some failures only by a message box, as "Error writing
 * 'botnames.cfg'" when StartGame cannot write the roster, and each box waits for an answer.
 * A launcher without a user (a dedicated server, a script) chooses Unattended, so that no
 * call waits for an answer that never comes.
 * @since 0.2.0
 */
enum class MessageAnswering {
    /// Shown, and answered by the user: the default.
    ByUser,
    /// Not shown. Each is answered as closing it would be (Cancel or No where it has them,
    /// else Ok; a dialog is cancelled) and its text is logged as a warning. A member called
    /// by name that opened one fails with error ErrorNumber::MessageUnanswered, whose
    /// description is the text, unless the member failed with an error of its own.
    Unattended,
};

namespace ErrorNumber {
enum : int {
    /// A member called by name opened a message box or a dialog that nobody answered
    /// (MessageAnswering::Unattended); the description is its text, or their texts one per
    /// line. The library's own numbers start at 1000.
    /// @since 0.2.0
    MessageUnanswered = 1000,
};
}

} // namespace KorvaleAddin
