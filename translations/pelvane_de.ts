<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>pelvane</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Use as Icon</source>
        <translation>Als Symbol verwenden</translation>
    </message>
    <message>
        <source>The icon could not be used.</source>
        <translation>Das Symbol konnte nicht verwendet werden.</translation>
    </message>
    <message>
        <source>The setup could not be exported.</source>
        <translation>Die Einrichtung konnte nicht exportiert werden.</translation>
    </message>
    <message>
        <source>The setup could not be imported.</source>
        <translation>Die Einrichtung konnte nicht importiert werden.</translation>
    </message>
    <message>
        <source>The system Dock’s items could not be found.</source>
        <translation>Die Objekte des System-Docks wurden nicht gefunden.</translation>
    </message>
    <message>
        <source>Your Dock was left as it is.</source>
        <translation>Dein Dock bleibt, wie es ist.</translation>
    </message>
    <message>
        <source>Add to Dock</source>
        <translation>Zum Dock hinzufügen</translation>
    </message>
    <message>
        <source>Rename Folder in Dock</source>
        <translation>Ordner im Dock umbenennen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Are you sure you want to permanently erase the items in the Trash?</source>
        <translation>Möchtest du die Objekte im Papierkorb wirklich endgültig löschen?</translation>
    </message>
    <message>
        <source>You can’t undo this action.</source>
        <translation>Du kannst diese Aktion nicht widerrufen.</translation>
    </message>
    <message>
        <source>Empty Trash</source>
        <translation>Papierkorb leeren</translation>
    </message>
    <message>
        <source>Profile %lld</source>
        <translation>Profil %lld</translation>
    </message>
    <message>
        <source>“%1” could not be opened.</source>
        <translation>„%1“ konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>“%1” could not be shown in the file manager.</source>
        <translation>„%1“ konnte nicht in der Dateiverwaltung gezeigt werden.</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Papierkorb</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>No Color</source>
        <translation>Keine Farbe</translation>
    </message>
    <message>
        <source>Widget Gallery…</source>
        <translation>Widget-Galerie …</translation>
    </message>
    <message>
        <source>Add Widget</source>
        <translation>Widget hinzufügen</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>Ordner hinzufügen …</translation>
    </message>
    <message>
        <source>Add File or App…</source>
        <translation>Datei oder App hinzufügen …</translation>
    </message>
    <message>
        <source>Add Spacer</source>
        <translation>Abstand hinzufügen</translation>
    </message>
    <message>
        <source>Add Small Spacer</source>
        <translation>Kleinen Abstand hinzufügen</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Bigger</source>
        <translation>Größer</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Kleiner</translation>
    </message>
    <message>
        <source>Magnification</source>
        <translation>Vergrößerung</translation>
    </message>
    <message>
        <source>Switch Dock</source>
        <translation>Dock wechseln</translation>
    </message>
    <message>
        <source>Dock Settings…</source>
        <translation>Dock-Einstellungen …</translation>
    </message>
    <message>
        <source>Drag to resize the Dock</source>
        <translation>Ziehen, um die Größe des Docks zu ändern</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Empty Trash…</source>
        <translation>Papierkorb leeren …</translation>
    </message>
    <message>
        <source>Keep in Dock</source>
        <translation>Im Dock behalten</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Remove Spacer</source>
        <translation>Abstand entfernen</translation>
    </message>
    <message>
        <source>Add Spacer After</source>
        <translation>Abstand dahinter hinzufügen</translation>
    </message>
    <message>
        <source>Remove from Dock</source>
        <translation>Aus dem Dock entfernen</translation>
    </message>
    <message>
        <source>Rename…</source>
        <translation>Umbenennen …</translation>
    </message>
    <message>
        <source>Show Name Below Icon</source>
        <translation>Namen unter dem Symbol zeigen</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Show Letter</source>
        <translation>Buchstaben zeigen</translation>
    </message>
    <message>
        <source>Display As</source>
        <translation>Darstellen als</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation>Stapel</translation>
    </message>
    <message>
        <source>Sort By</source>
        <translation>Sortieren nach</translation>
    </message>
    <message>
        <source>Change Icon…</source>
        <translation>Symbol ändern …</translation>
    </message>
    <message>
        <source>Reset Icon</source>
        <translation>Symbol zurücksetzen</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>Dock</translation>
    </message>
    <message>
        <source>Shows the chosen Dock while this Focus is on.</source>
        <translation>Zeigt das gewählte Dock, solange dieser Fokus aktiv ist.</translation>
    </message>
    <message>
        <source>JSON</source>
        <translation>JSON</translation>
    </message>
    <message>
        <source>Apple Icon</source>
        <translation>Apple-Symbol</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Supported Files</source>
        <translation>Unterstützte Dateien</translation>
    </message>
    <message>
        <source>Applications</source>
        <translation>Programme</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>In der Dateiverwaltung zeigen</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>In der Dateiverwaltung öffnen</translation>
    </message>
    <message>
        <source>The folder keeps its name in the file manager.</source>
        <translation>Der Ordner behält seinen Namen in der Dateiverwaltung.</translation>
    </message>
    <message>
        <source>Spacer</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Lila</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Braun</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Date Added</source>
        <translation>Hinzugefügt am</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Geändert am</translation>
    </message>
    <message>
        <source>Regular</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Unschärfe</translation>
    </message>
    <message>
        <source>Alongside the macOS Dock</source>
        <translation>Neben dem macOS-Dock</translation>
    </message>
    <message>
        <source>Replace the macOS Dock</source>
        <translation>macOS-Dock ersetzen</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Translucent</source>
        <translation>Durchscheinend</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Jeden Tag</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Werktags</translation>
    </message>
    <message>
        <source>Weekends</source>
        <translation>Am Wochenende</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Fokus</translation>
    </message>
    <message>
        <source>Short Break</source>
        <translation>Kurze Pause</translation>
    </message>
    <message>
        <source>Long Break</source>
        <translation>Lange Pause</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Woche</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Week %lld</source>
        <translation>Woche %lld</translation>
    </message>
    <message>
        <source>Clocks</source>
        <translation>Uhren</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Erinnerungen</translation>
    </message>
    <message>
        <source>Sticky Notes</source>
        <translation>Notizzettel</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Medien</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Wetter</translation>
    </message>
    <message>
        <source>Business</source>
        <translation>Finanzen</translation>
    </message>
    <message>
        <source>Stocks</source>
        <translation>Aktien</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Uhr</translation>
    </message>
    <message>
        <source>World Clock</source>
        <translation>Weltuhr</translation>
    </message>
    <message>
        <source>Stopwatch</source>
        <translation>Stoppuhr</translation>
    </message>
    <message>
        <source>Focus Timer</source>
        <translation>Fokus-Timer</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Time Progress</source>
        <translation>Zeitfortschritt</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Countdown</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <source>Hydration</source>
        <translation>Trinken</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Now Playing</source>
        <translation>Aktuelle Wiedergabe</translation>
    </message>
    <message>
        <source>Batteries</source>
        <translation>Batterien</translation>
    </message>
    <message>
        <source>System Activity</source>
        <translation>Systemaktivität</translation>
    </message>
    <message>
        <source>Network Activity</source>
        <translation>Netzwerkaktivität</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>AI Usage</source>
        <translation>KI-Nutzung</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Kurzbefehl</translation>
    </message>
    <message>
        <source>Digital</source>
        <translation>Digital</translation>
    </message>
    <message>
        <source>With Seconds</source>
        <translation>Mit Sekunden</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Stadt</translation>
    </message>
    <message>
        <source>Cities</source>
        <translation>Städte</translation>
    </message>
    <message>
        <source>Date + next event</source>
        <translation>Datum + nächster Termin</translation>
    </message>
    <message>
        <source>Next event</source>
        <translation>Nächster Termin</translation>
    </message>
    <message>
        <source>Date + agenda</source>
        <translation>Datum + Tagesplan</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Next reminder</source>
        <translation>Nächste Erinnerung</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Sticky Note</source>
        <translation>Notizzettel</translation>
    </message>
    <message>
        <source>Wide</source>
        <translation>Breit</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Voll</translation>
    </message>
    <message>
        <source>Mini</source>
        <translation>Mini</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Percentage ring</source>
        <translation>Prozentring</translation>
    </message>
    <message>
        <source>Icon only</source>
        <translation>Nur Symbol</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Zahlen</translation>
    </message>
    <message>
        <source>Rings</source>
        <translation>Ringe</translation>
    </message>
    <message>
        <source>Bars</source>
        <translation>Balken</translation>
    </message>
    <message>
        <source>With chart</source>
        <translation>Mit Diagramm</translation>
    </message>
    <message>
        <source>Numbers only</source>
        <translation>Nur Zahlen</translation>
    </message>
    <message>
        <source>Ring</source>
        <translation>Ring</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>Conditions</source>
        <translation>Wetterlage</translation>
    </message>
    <message>
        <source>Forecast</source>
        <translation>Vorhersage</translation>
    </message>
    <message>
        <source>Stock</source>
        <translation>Aktie</translation>
    </message>
    <message>
        <source>Watchlist</source>
        <translation>Beobachtungsliste</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Rings once, then switches off.</source>
        <translation>Klingelt einmal und schaltet sich dann aus.</translation>
    </message>
    <message>
        <source>Rings while pelvane is running.</source>
        <translation>Klingelt, solange pelvane läuft.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Snooze %lld min</source>
        <translation>Schlummern %lld Min.</translation>
    </message>
    <message>
        <source>Cancel Snooze</source>
        <translation>Schlummern beenden</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>Bearbeiten …</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Ausschalten</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Einschalten</translation>
    </message>
    <message>
        <source>Snoozed until %@</source>
        <translation>Schlummert bis %@</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Set a time</source>
        <translation>Uhrzeit einstellen</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Jetzt</translation>
    </message>
    <message>
        <source>%lldm</source>
        <translation>%lldm</translation>
    </message>
    <message>
        <source>%lldh %lldm</source>
        <translation>%lldh %lldm</translation>
    </message>
    <message>
        <source>%lldd %lldh</source>
        <translation>%lldT %lldh</translation>
    </message>
    <message>
        <source>%lldh</source>
        <translation>%lldh</translation>
    </message>
    <message>
        <source>%lldd</source>
        <translation>%lldT</translation>
    </message>
    <message>
        <source>Set a date</source>
        <translation>Datum einstellen</translation>
    </message>
    <message>
        <source>Play Sound When a Phase Ends</source>
        <translation>Ton am Ende einer Phase abspielen</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation>Zyklus</translation>
    </message>
    <message>
        <source>Sessions</source>
        <translation>Sitzungen</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Focus Length</source>
        <translation>Fokusdauer</translation>
    </message>
    <message>
        <source>%lld min</source>
        <translation>%lld Min.</translation>
    </message>
    <message>
        <source>Take a Break</source>
        <translation>Pause machen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>%@ · Session %lld of %lld</source>
        <translation>%@ · Sitzung %lld von %lld</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Timer · %lld min</source>
        <translation>Timer · %lld Min.</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Runde</translation>
    </message>
    <message>
        <source>Lap %lld · %@</source>
        <translation>Runde %lld · %@</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>Add City</source>
        <translation>Stadt hinzufügen</translation>
    </message>
    <message>
        <source>Remove %@</source>
        <translation>%@ entfernen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Not built yet</source>
        <translation>Noch nicht gebaut</translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation>Details zeigen</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Remove Widget</source>
        <translation>Widget entfernen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>Docks</source>
        <translation>Docks</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>pelvane</source>
        <translation>pelvane</translation>
    </message>
    <message>
        <source>Replacing hides Apple’s Dock while pelvane runs and brings it back when pelvane quits.</source>
        <translation>Beim Ersetzen wird Apples Dock ausgeblendet, solange pelvane läuft, und beim Beenden von pelvane zurückgebracht.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Restart pelvane to change the language</source>
        <translation>pelvane neu starten, um die Sprache zu wechseln</translation>
    </message>
    <message>
        <source>Restart Now</source>
        <translation>Jetzt neu starten</translation>
    </message>
    <message>
        <source>Open at Login</source>
        <translation>Beim Anmelden öffnen</translation>
    </message>
    <message>
        <source>Keep windows clear of the Dock</source>
        <translation>Fenster vom Dock fernhalten</translation>
    </message>
    <message>
        <source>macOS only leaves room for its own Dock. With this on, windows snapped or zoomed to the screen edge — by Magnet, Rectangle or the green button — are shrunk to end above pelvane. Needs Accessibility access, like the badges.</source>
        <translation>macOS lässt nur für sein eigenes Dock Platz. Ist dies an, werden Fenster, die an den Bildschirmrand gelegt oder gezoomt werden – mit Magnet, Rectangle oder der grünen Taste –, so verkleinert, dass sie über pelvane enden. Braucht Zugriff auf die Bedienungshilfen, wie die Kennzeichen.</translation>
    </message>
    <message>
        <source>Show windows when hovering an app</source>
        <translation>Fenster zeigen, wenn der Zeiger auf einer App ruht</translation>
    </message>
    <message>
        <source>Clicking an app brings all its windows forward</source>
        <translation>Ein Klick auf eine App holt alle ihre Fenster nach vorn</translation>
    </message>
    <message>
        <source>Click an app to minimize it when it’s in front</source>
        <translation>Eine App im Vordergrund per Klick minimieren</translation>
    </message>
    <message>
        <source>Window thumbnails</source>
        <translation>Fenstervorschauen</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Allow Screen Recording…</source>
        <translation>Bildschirmaufnahme erlauben …</translation>
    </message>
    <message>
        <source>Lists an app’s windows, minimized ones included; a click brings one to the front. Thumbnails need Screen Recording access, the list itself works without. Minimizing on click takes the front window, or all of them when a click brings all forward, and needs Accessibility access.</source>
        <translation>Listet die Fenster einer App auf, auch minimierte; ein Klick holt eines nach vorn. Vorschauen brauchen Zugriff auf die Bildschirmaufnahme, die Liste selbst nicht. Minimieren per Klick betrifft das vorderste Fenster oder alle, wenn ein Klick alle nach vorn holt, und braucht Zugriff auf die Bedienungshilfen.</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Bildschirm</translation>
    </message>
    <message>
        <source>Primary display</source>
        <translation>Hauptbildschirm</translation>
    </message>
    <message>
        <source>Automatically hide and show the Dock</source>
        <translation>Dock automatisch aus- und einblenden</translation>
    </message>
    <message>
        <source>Use as desktop widget</source>
        <translation>Als Schreibtisch-Widget verwenden</translation>
    </message>
    <message>
        <source>As a desktop widget the Dock stays behind your windows, like widgets on the desktop. Over fullscreen apps the Dock hides and comes back when you rest the pointer on its edge.</source>
        <translation>Als Schreibtisch-Widget bleibt das Dock hinter deinen Fenstern, wie Widgets auf dem Schreibtisch. Über Apps im Vollbild blendet es sich aus und kommt zurück, wenn der Zeiger an seinem Rand ruht.</translation>
    </message>
    <message>
        <source>Icon size</source>
        <translation>Symbolgröße</translation>
    </message>
    <message>
        <source>Smallest icon size</source>
        <translation>Kleinste Symbolgröße</translation>
    </message>
    <message>
        <source>When the Dock doesn’t fit, icons shrink down to this size; beyond that it scrolls.</source>
        <translation>Passt das Dock nicht, werden die Symbole bis auf diese Größe verkleinert; darüber hinaus wird gescrollt.</translation>
    </message>
    <message>
        <source>Magnified size</source>
        <translation>Vergrößerte Größe</translation>
    </message>
    <message>
        <source>Look</source>
        <translation>Aussehen</translation>
    </message>
    <message>
        <source>Show running apps that aren’t in the Dock</source>
        <translation>Laufende Apps zeigen, die nicht im Dock sind</translation>
    </message>
    <message>
        <source>Show Trash</source>
        <translation>Papierkorb zeigen</translation>
    </message>
    <message>
        <source>%lld pt</source>
        <translation>%lld pt</translation>
    </message>
    <message>
        <source>New Empty Dock</source>
        <translation>Neues leeres Dock</translation>
    </message>
    <message>
        <source>New Dock from Current</source>
        <translation>Neues Dock aus dem aktuellen</translation>
    </message>
    <message>
        <source>Show Dock name in menu bar</source>
        <translation>Dock-Namen in der Menüleiste zeigen</translation>
    </message>
    <message>
        <source>Switching</source>
        <translation>Wechseln</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Tastatur</translation>
    </message>
    <message>
        <source>Over the Dock</source>
        <translation>Über dem Dock</translation>
    </message>
    <message>
        <source>Ctrl + scroll, or swipe</source>
        <translation>Strg + Scrollen oder Wischen</translation>
    </message>
    <message>
        <source>To switch Docks from a launcher or a keyboard shortcut of your desktop, have it open the link above with a Dock’s name or number, for example: xdg-open pelvane://profile/Work</source>
        <translation>Um Docks aus einem Starter oder mit einem Tastenkürzel deines Desktops zu wechseln, lass ihn den Link oben mit dem Namen oder der Nummer eines Docks öffnen, zum Beispiel: xdg-open pelvane://profile/Work</translation>
    </message>
    <message>
        <source>Active Dock</source>
        <translation>Aktives Dock</translation>
    </message>
    <message>
        <source>Switch to this Dock</source>
        <translation>Zu diesem Dock wechseln</translation>
    </message>
    <message>
        <source>Dock name</source>
        <translation>Dock-Name</translation>
    </message>
    <message>
        <source>Delete this Dock</source>
        <translation>Dieses Dock löschen</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Einrichtung</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Export Setup…</source>
        <translation>Einrichtung exportieren …</translation>
    </message>
    <message>
        <source>Import Setup…</source>
        <translation>Einrichtung importieren …</translation>
    </message>
    <message>
        <source>A setup file holds every Dock and all settings — to back them up or move them to another Mac.</source>
        <translation>Eine Einrichtungsdatei enthält alle Docks und alle Einstellungen – zum Sichern oder zum Umziehen auf einen anderen Mac.</translation>
    </message>
    <message>
        <source>macOS Dock</source>
        <translation>macOS-Dock</translation>
    </message>
    <message>
        <source>Replace Apps…</source>
        <translation>Apps ersetzen …</translation>
    </message>
    <message>
        <source>Replaces the current Dock’s apps, files and folders with the ones in Apple’s Dock. Widgets stay.</source>
        <translation>Ersetzt die Apps, Dateien und Ordner des aktuellen Docks durch die aus Apples Dock. Widgets bleiben.</translation>
    </message>
    <message>
        <source>Replace apps, files and folders with the macOS Dock?</source>
        <translation>Apps, Dateien und Ordner durch das macOS-Dock ersetzen?</translation>
    </message>
    <message>
        <source>Widgets stay where they are.</source>
        <translation>Widgets bleiben, wo sie sind.</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Celsius</source>
        <translation>Celsius</translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation>Fahrenheit</translation>
    </message>
    <message>
        <source>weather.clear</source>
        <translation>Klar</translation>
    </message>
    <message>
        <source>Mostly Clear</source>
        <translation>Überwiegend klar</translation>
    </message>
    <message>
        <source>Partly Cloudy</source>
        <translation>Teilweise bewölkt</translation>
    </message>
    <message>
        <source>Cloudy</source>
        <translation>Bewölkt</translation>
    </message>
    <message>
        <source>Fog</source>
        <translation>Nebel</translation>
    </message>
    <message>
        <source>Drizzle</source>
        <translation>Nieselregen</translation>
    </message>
    <message>
        <source>Freezing Drizzle</source>
        <translation>Gefrierender Nieselregen</translation>
    </message>
    <message>
        <source>Rain</source>
        <translation>Regen</translation>
    </message>
    <message>
        <source>Heavy Rain</source>
        <translation>Starkregen</translation>
    </message>
    <message>
        <source>Freezing Rain</source>
        <translation>Gefrierender Regen</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>Schnee</translation>
    </message>
    <message>
        <source>Heavy Snow</source>
        <translation>Starker Schneefall</translation>
    </message>
    <message>
        <source>Showers</source>
        <translation>Schauer</translation>
    </message>
    <message>
        <source>Snow Showers</source>
        <translation>Schneeschauer</translation>
    </message>
    <message>
        <source>Thunderstorm</source>
        <translation>Gewitter</translation>
    </message>
    <message>
        <source>Thunderstorm with Hail</source>
        <translation>Gewitter mit Hagel</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Current Location</source>
        <translation>Aktueller Ort</translation>
    </message>
    <message>
        <source>No data</source>
        <translation>Keine Daten</translation>
    </message>
    <message>
        <source>Weather Location</source>
        <translation>Wetterort</translation>
    </message>
    <message>
        <source>Search for a city</source>
        <translation>Nach einer Stadt suchen</translation>
    </message>
    <message>
        <source>Use Current Location</source>
        <translation>Aktuellen Ort verwenden</translation>
    </message>
    <message>
        <source>Current: %@</source>
        <translation>Aktuell: %@</translation>
    </message>
    <message>
        <source>Type a city name</source>
        <translation>Gib einen Stadtnamen ein</translation>
    </message>
    <message>
        <source>No places found</source>
        <translation>Keine Orte gefunden</translation>
    </message>
    <message>
        <source>Search failed. Check your connection.</source>
        <translation>Suche fehlgeschlagen. Überprüfe deine Verbindung.</translation>
    </message>
    <message>
        <source>Change Location…</source>
        <translation>Ort ändern …</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Open Weather</source>
        <translation>Wetter öffnen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
</context>
</TS>
