#!/usr/bin/env python3
"""Cuts the Noto fonts down to the characters the game writes, for the browser's page.

web_fonts.py OUT_DIR: writes OUT_DIR/<Family without spaces>-<Style>.ttf, each holding only the
characters found in the game's sources and content (and printable ASCII, for names and numbers),
so the page carries a few hundred kilobytes of fonts instead of some forty megabytes. The CJK
collections are split into their Japanese and Simplified Chinese faces.
"""
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORE = pathlib.Path("/usr/share/fonts/truetype/noto")
CJK = pathlib.Path("/usr/share/fonts/opentype/noto")

# (family as the engine names it, style, source file, face inside a collection)
FACES = [
    ("Noto Sans", "Regular", CORE / "NotoSans-Regular.ttf", 0),
    ("Noto Sans", "Bold", CORE / "NotoSans-Bold.ttf", 0),
    ("Noto Sans Arabic", "Regular", CORE / "NotoSansArabic-Regular.ttf", 0),
    ("Noto Sans Arabic", "Bold", CORE / "NotoSansArabic-Bold.ttf", 0),
    ("Noto Sans Symbols", "Regular", CORE / "NotoSansSymbols-Regular.ttf", 0),
    ("Noto Sans Symbols 2", "Regular", CORE / "NotoSansSymbols2-Regular.ttf", 0),
    ("Noto Sans Math", "Regular", CORE / "NotoSansMath-Regular.ttf", 0),
    ("Noto Sans CJK JP", "Regular", CJK / "NotoSansCJK-Regular.ttc", 0),
    ("Noto Sans CJK JP", "Bold", CJK / "NotoSansCJK-Bold.ttc", 0),
    ("Noto Sans CJK SC", "Regular", CJK / "NotoSansCJK-Regular.ttc", 2),
    ("Noto Sans CJK SC", "Bold", CJK / "NotoSansCJK-Bold.ttc", 2),
]
TEXT_FILES = ["game/**/*.cpp", "game/**/*.h", "engine/**/*.cpp", "platform/**/*.cpp", "content/**/*.json"]


def characters():
    found = {chr(c) for c in range(0x20, 0x7F)}
    for pattern in TEXT_FILES:
        for path in ROOT.glob(pattern):
            found.update(path.read_text(encoding="utf-8", errors="ignore"))
    return "".join(sorted(c for c in found if c.isprintable() or c == "\u200f"))


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    text_file = out / "characters.txt"
    text_file.write_text(characters(), encoding="utf-8")
    for family, style, source, face in FACES:
        target = out / f"{family.replace(' ', '')}-{style}.ttf"
        if target.exists() and target.stat().st_mtime >= text_file.stat().st_mtime - 1:
            continue
        subprocess.run(["pyftsubset", str(source), f"--font-number={face}", f"--text-file={text_file}",
                        "--layout-features=*", f"--output-file={target}"], check=True)
    text_file.unlink()


if __name__ == "__main__":
    main()
