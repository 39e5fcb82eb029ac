#!/usr/bin/python3
# Writes spreadsheet_copy.txt: the text LibreOffice Calc's copy puts on the clipboard for the
# used range of spreadsheet_copy.fods, in its "application/x-libreoffice-tsvc" form (TAB between
# cells, LF after every row, a cell holding a line break or a TAB quoted with its quotes doubled,
# other cells as they are). Its "text/plain" form of a range turns line breaks and TABs inside
# cells into spaces, so the quoted form is the one that shows what a paste has to take apart.
#
#   apt-get install libreoffice-calc-nogui python3-uno
#   /usr/bin/python3 tests/support/grid/spreadsheet_copy.py
#
# Calc runs headless with a throw-away profile; the copy is the view controller's transferable,
# the same object the clipboard gets.
import os
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, 'spreadsheet_copy.fods')
TARGET = os.path.join(HERE, 'spreadsheet_copy.txt')
FLAVOUR = 'application/x-libreoffice-tsvc'
PORT = 2299


def connect(context):
    resolver = context.ServiceManager.createInstanceWithContext('com.sun.star.bridge.UnoUrlResolver', context)
    for _ in range(120):
        try:
            return resolver.resolve(f'uno:socket,host=localhost,port={PORT};urp;StarOffice.ComponentContext')
        except Exception:
            time.sleep(0.5)
    sys.exit('LibreOffice did not start')


def main():
    with tempfile.TemporaryDirectory() as profile:
        office = subprocess.Popen(['soffice', '--headless', '--invisible', '--norestore',
                                   '-env:UserInstallation=' + uno.systemPathToFileUrl(profile),
                                   f'--accept=socket,host=localhost,port={PORT};urp;'])
        try:
            remote = connect(uno.getComponentContext())
            desktop = remote.ServiceManager.createInstanceWithContext('com.sun.star.frame.Desktop', remote)
            hidden = PropertyValue()
            hidden.Name = 'Hidden'
            hidden.Value = True
            doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(SOURCE), '_blank', 0, (hidden,))
            sheet = doc.Sheets.getByIndex(0)
            cursor = sheet.createCursor()
            cursor.gotoEndOfUsedArea(False)
            end = cursor.getRangeAddress()
            controller = doc.getCurrentController()
            controller.select(sheet.getCellRangeByPosition(0, 0, end.EndColumn, end.EndRow))
            copy = controller.getTransferable()
            flavour = next(f for f in copy.getTransferDataFlavors() if f.MimeType.startswith(FLAVOUR))
            data = copy.getTransferData(flavour)
            text = data.value if hasattr(data, 'value') else data
            if isinstance(text, bytes):
                text = text.decode('utf-8')
            with open(TARGET, 'wb') as out:
                out.write(text.encode('utf-8'))
            doc.close(True)
            try:
                desktop.terminate()
            except Exception:
                pass  # the bridge goes down with the office
            office.wait(timeout=60)
        finally:
            if office.poll() is None:
                office.kill()


if __name__ == '__main__':
    main()
