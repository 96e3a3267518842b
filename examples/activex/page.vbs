' A launcher's launch, written as a script: the page by its ProgID, the mod chosen, the
' settings and the roster loaded, one bot added, the launch texts read and the roster written.
'
' cscript //nologo page.vbs GAME_FOLDER
Option Explicit

' Nobody reads a message box here: a call that opens one fails with error 1000 instead.
CreateObject("KorvaleAddin.MessageAnswering").Unattended = True
' The mod folders are taken relative to the current folder, the game's.
CreateObject("WScript.Shell").CurrentDirectory = WScript.Arguments(0)

Dim page, bot
Set page = CreateObject("KorvaleAddin.TaLmIrE")
page.AddItem "Talmire"
page.MODDir = "Talmire"
page.LoadData
bot = "Brimvale pl_jc.def jc_base3 5"
page.AddBot bot ' by reference: bot now holds the record with tabs between its fields
page.StartGame  ' writes Talmire\botnames.cfg
WScript.Echo "command line: " & page.ComLineBeforeMap
WScript.Echo "server configuration:" & vbCrLf & page.ServerCFGFileBeforeMap

On Error Resume Next
page.AddItem "Arena", 7
WScript.Echo "AddItem at 7: error " & Err.Number & ", " & Err.Description
