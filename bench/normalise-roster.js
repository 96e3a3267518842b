// cscript //nologo normalise-roster.js IN OUT: the roster normalising of roster-normalise done
// by a script of Windows' own script host: every run of blanks and tabs in IN becomes one
// tab, written to OUT. The floor of scripts/bench-compare-windows, as sed is on Linux.
var files = new ActiveXObject("Scripting.FileSystemObject");
var forReading = 1;
var text = files.OpenTextFile(WScript.Arguments(0), forReading).ReadAll();
var out = files.CreateTextFile(WScript.Arguments(1), true);
out.Write(text.replace(/[ \t]+/g, "\t"));
out.Close();
