#!/usr/bin/env python3
"""Makes the cmi5 package of the web site: wetterkurs-cmi5.zip.

It holds cmi5.xml at its root (the course and one assignable unit, the
course page, satisfied when completed or passed, with the passing score as
its mastery score) and the site itself. An LMS that plays cmi5 imports it;
the course then reports to the LMS's learning record store with xAPI
statements. The zip comes out the same for the same site, as the SCORM
packages do.

    tools/make_cmi5.py [--passing PERCENT] [SITE_DIR [OUT_DIR]]

SITE_DIR defaults to build-web/site (tools/build_web.sh makes it), OUT_DIR
to the folder above it. --passing (default 80, as for the SCORM packages)
is the share of the 19 exercises answered right that passes; the LMS gets
it as the unit's mastery score and may set its own.
"""
import argparse
import os
import sys
import zipfile
from xml.sax.saxutils import escape, quoteattr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_scorm  # noqa: E402  (the site's files, the title, the time stamp)

LAUNCH = make_scorm.LAUNCH
NAMESPACE = "https://w3id.org/xapi/profiles/cmi5/v1/CourseStructure.xsd"
# Publisher ids under the project's own address; the LMS makes its own
# activity ids from them and puts the assignable unit's in every statement's
# context.
COURSE_ID = "https://wetterkurs.de/xapi/course"
AU_ID = COURSE_ID + "/wetterkurs"
DESCRIPTION = ("Der Wetterkurs erklärt das Wetter in sieben Kapiteln zum Selbstlernen: ein Überblick "
               "in kurzen Filmen, die Atmosphäre, Strahlung und Temperatur, Luftfeuchtigkeit mit Wolken "
               "und Niederschlag, Luftdruck und Wind, das Wetter in Mitteleuropa und die Wetterkarte. "
               "19 Übungen mit je zwei Versuchen.")
DEFAULT_PASSING = 80


def text(value):
    return f'<langstring lang="de">{escape(value)}</langstring>'


def mastery(percent):
    # The schema's decimal from 0 to 1, no exponent: 80 gives "0.8".
    return f"{percent / 100:.2f}".rstrip("0").rstrip(".")


def course_structure(passing):
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<courseStructure xmlns="{NAMESPACE}">
  <course id={quoteattr(COURSE_ID)}>
    <title>{text(make_scorm.TITLE)}</title>
    <description>{text(DESCRIPTION)}</description>
  </course>
  <au id={quoteattr(AU_ID)} moveOn="CompletedOrPassed" masteryScore="{mastery(passing)}" launchMethod="AnyWindow">
    <title>{text(make_scorm.TITLE)}</title>
    <description>{text(DESCRIPTION)}</description>
    <url>{escape(LAUNCH)}</url>
  </au>
</courseStructure>
"""


def write_package(path, structure, site, files):
    if "cmi5.xml" in files:
        sys.exit("make_cmi5: the site has a file named cmi5.xml, the package's own")
    tmp = path + ".tmp"
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED) as z:
        def add(name, data):
            info = zipfile.ZipInfo(name, make_scorm.STAMP)
            info.external_attr = 0o644 << 16
            info.compress_type = zipfile.ZIP_STORED if name.endswith((".mp3", ".mp4", ".png")) else zipfile.ZIP_DEFLATED
            z.writestr(info, data)
        add("cmi5.xml", structure.encode("utf-8"))
        for name in files:
            with open(os.path.join(site, name), "rb") as f:
                add(name, make_scorm.packaged(name, f.read()))
    os.replace(tmp, path)


def percent(value):
    try:
        number = int(value)
    except ValueError:
        raise argparse.ArgumentTypeError(f"{value!r} is no whole percent") from None
    if not 0 <= number <= 100:
        raise argparse.ArgumentTypeError("a percent from 0 to 100")
    return number


def main():
    parser = argparse.ArgumentParser(description="Makes the cmi5 package of the web site.")
    parser.add_argument("--passing", type=percent, default=DEFAULT_PASSING, metavar="PERCENT",
                        help="share of the exercises answered right that passes (default %(default)s)")
    parser.add_argument("site", nargs="?", default=os.path.join(make_scorm.ROOT, "build-web", "site"))
    parser.add_argument("out", nargs="?")
    args = parser.parse_args()
    site = os.path.abspath(args.site)
    out = os.path.abspath(args.out or os.path.dirname(site))
    if not os.path.isfile(os.path.join(site, LAUNCH)):
        sys.exit(f"make_cmi5: {site} holds no {LAUNCH}; build the site first (tools/build_web.sh)")
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, "wetterkurs-cmi5.zip")
    write_package(path, course_structure(args.passing), site, make_scorm.site_files(site))
    print(path)


if __name__ == "__main__":
    main()
