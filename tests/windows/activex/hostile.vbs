' A script that hands the controls what a careless or hostile one would: objects, Null, arrays,
' Set where a text is wanted, a mod folder with a NUL or none at all, and variables of odd
' kinds by reference. Each is converted as automation converts it or refused with the error
' a script expects, the value kept, nothing written outside the game. Prints one line per
' failure and quits with their count.
'
' cscript //nologo hostile.vbs GAME_FOLDER
Option Explicit

Dim shell, files, game, failures, page, box, item, index, bot
Set shell = CreateObject("WScript.Shell")
Set files = CreateObject("Scripting.FileSystemObject")
game = WScript.Arguments(0)
failures = 0

Sub Check(holds, what)
    If Not holds Then
        WScript.Echo "failed: " & what
        failures = failures + 1
    End If
End Sub

' The error number that the last call raised, cleared for the next.
Function Raised()
    Raised = Err.Number
    Err.Clear
End Function

CreateObject("KorvaleAddin.MessageAnswering").Unattended = True
shell.CurrentDirectory = game
Set page = CreateObject("KorvaleAddin.TaLmIrE")

' An object where a text is wanted gives its default value: a folder's path.
page.MODDir = files.GetFolder(game & "\Talmire")
Check page.MODDir = files.GetFolder(game & "\Talmire").Path, "a folder object gives its path: " & page.MODDir
page.MODDir = "Talmire"

On Error Resume Next
page.MODDir = Null
Check Raised() = 94, "Null for MODDir is error 94"
Set page.MODDir = files.GetFolder(game)
Check Raised() = 438, "Set of MODDir is error 438"
page.MODDir = Array("Talmire")
Check Raised() = 13, "an array for MODDir is error 13"
page.MODDir = game & "\notes.txt" & Chr(0) & "x"
Check Raised() = 380, "a NUL in MODDir is error 380"
Check page.MODDir = "Talmire", "MODDir kept after what it refused: " & page.MODDir

page.Clear
page.StartGame
Check Raised() = 75, "StartGame without a mod folder is error 75"
page.LoadBotNames
Check Raised() = 75, "LoadBotNames without a mod folder is error 75"
Check Not files.FileExists("\botnames.cfg"), "no roster at the root of the game's drive"
Check Not files.FileExists("C:\botnames.cfg"), "no roster at the root of drive C:"

' Variables of odd kinds by reference come back as they went.
item = "Arena"
index = CDate(0)
page.AddItem item, index
Check Raised() = 0 And VarType(index) = vbDate, "a date index stays a date: " & TypeName(index)
index = CCur(0)
page.AddItem item, index
Check Raised() = 0 And VarType(index) = vbCurrency, "a currency index stays one: " & TypeName(index)
index = CByte(0)
page.AddItem item, index
Check Raised() = 0 And VarType(index) = vbByte, "a byte index stays one: " & TypeName(index)
bot = Array("Brimvale")
page.AddBot bot
Check Raised() = 13 And IsArray(bot), "an array bot is error 13 and stays an array"

Set box = CreateObject("KorvaleAddin.KorvaleNumberBox")
box.Value = "7"
box.Value = Null
Check Raised() = 94, "Null for Value is error 94"
Check box.Value = "7", "Value kept after Null: " & box.Value
Set box.Font = Nothing
Check Raised() = 380, "Set Font to Nothing is error 380"
Set box.Font = files
Check Raised() = 380, "Set Font to an object that is no font is error 380"
Check box.Font.Size > 0, "the font kept"
On Error GoTo 0

WScript.Echo "hostile: " & failures & " failed"
WScript.Quit failures
