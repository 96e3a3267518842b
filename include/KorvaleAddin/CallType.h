#pragma once

/// \file
/// CallType, shared by the library's calls by name (ControlHosting.h) and the add-in
/// plugin's (AddinPlugin.h).

/// The library's public controls, their hosting and the procedures offered beside them.
namespace KorvaleAddin {

/// How a call by name reaches a member of a control; shared by the library's CallByName
/// and the add-in plugin's.
enum class CallType {
    Method, ///< calls a Q_INVOKABLE member
    Get,    ///< reads a Q_PROPERTY, or calls a Q_INVOKABLE member for its result
    Let,    ///< writes a Q_PROPERTY with the one value in args
};

} // namespace KorvaleAddin
