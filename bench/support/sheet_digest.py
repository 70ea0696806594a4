"""Prints the values line of a written workbook's first sheet, for comparing two writers' files:
its cells with their types and values, without style indices or empty cells."""
import hashlib
import re
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1]) as book:
    sheet = book.read("xl/worksheets/sheet1.xml")
data = sheet[sheet.index(b"<sheetData"):sheet.index(b"</sheetData>")]
data = re.sub(rb' s="\d+"', b"", data)
data = re.sub(rb'<c r="[A-Z]+\d+"/>', b"", data)
data = re.sub(rb'<row [^>]*>', b"<row>", data)
print("sheet rows %d digest %s" % (data.count(b"<row>"), hashlib.sha1(data).hexdigest()))
