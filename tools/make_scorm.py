#!/usr/bin/env python3
"""Makes the LMS packages of the web site: wetterkurs-scorm12.zip and
wetterkurs-scorm2004.zip.

Each holds imsmanifest.xml at its root (one organization with one item, one
SCO launching the course page, every file of the site listed as a file of
that SCO), the schema files the manifest names (data/scorm/), and the site
itself, its launch page marked as the package's own (a meta element
naming the SCORM version, the exit at completion and the passing score, read
by the course's LMS adapter). The zips come out the same for the same site:
entries sorted, folders listed, one fixed time stamp.

    tools/make_scorm.py [--passing PERCENT] [--exit suspend|normal] [SITE_DIR [OUT_DIR]]

SITE_DIR defaults to build-web/site (tools/build_web.sh makes it), OUT_DIR
to the folder above it. --passing (default 80) is the share of the 19
exercises answered right that passes; --exit normal closes the attempt once
the course is completed (the default, suspend, keeps it open for review).
"""
import argparse
import os
import re
import stat
import sys
import zipfile
from urllib.parse import quote
from xml.sax.saxutils import escape, quoteattr

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCHEMAS = os.path.join(ROOT, "data", "scorm")
LAUNCH = "index.html"
STAMP = (2026, 12, 24, 0, 0, 0)
TITLE = "Wetterkurs"
IDENTIFIER = "de.wetterkurs.Wetterkurs"
DESCRIPTION = ("Ein Kurs über das Wetter in sieben Kapiteln: Atmosphäre, Strahlung und Temperatur, "
               "Feuchte, Wolken und Niederschlag, Luftdruck und Wind, das Wetter in Mitteleuropa und "
               "die Wetterkarte, mit Erzählung, Filmen und 19 Übungen.")
# How long a learner typically takes for the whole course.
LEARNING_TIME = "PT3H"
# The meta element the launch page carries inside a package.
META_NAME = "wetterkurs-lms"


def version():
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(r"project\(wetterkurs VERSION ([0-9.]+)", f.read()).group(1)


# Offline use belongs to the plain web site: a service worker in a package
# would take over the LMS's own paths. The packed copies are the web
# server's business.
NOT_PACKAGED = {"sw.js", "offline.js"}
OFFLINE_SCRIPT = b'<script src="offline.js"></script>\n'


def packaged(name, data):
    """A site file's bytes as a package holds them: the launch page without
    the offline script."""
    return data.replace(OFFLINE_SCRIPT, b"") if name == LAUNCH else data


def site_files(site):
    out = []
    for folder, dirs, files in os.walk(site):
        dirs.sort()
        for name in files:
            rel = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if rel not in NOT_PACKAGED and not rel.endswith((".br", ".gz")):
                out.append(rel)
    return sorted(out)


def file_list(files, indent):
    # Hrefs are URIs: a name with a space or an umlaut is percent-encoded.
    return "\n".join(f'{indent}<file href={quoteattr(quote(f))}/>' for f in files)


def body(files, scorm_type_attribute, item_extra, organization_extra=""):
    """The organization with its one item and the SCO with every file."""
    return f"""  <organizations default="wetterkurs_org">
    <organization identifier="wetterkurs_org">
      <title>{escape(TITLE)}</title>
      <item identifier="wetterkurs_item" identifierref="wetterkurs_sco" isvisible="true">
        <title>{escape(TITLE)}</title>
{item_extra}      </item>
{organization_extra}    </organization>
  </organizations>
  <resources>
    <resource identifier="wetterkurs_sco" type="webcontent" adlcp:{scorm_type_attribute}="sco" href="{LAUNCH}">
{file_list(files, "      ")}
    </resource>
  </resources>
"""


def sequencing_2004(passing):
    """The item's sequencing: the course reports completion and success
    itself; its primary objective is satisfied by the scaled score."""
    return f"""        <imsss:sequencing>
          <imsss:objectives>
            <imsss:primaryObjective objectiveID="wetterkurs_score" satisfiedByMeasure="true">
              <imsss:minNormalizedMeasure>{passing / 100:.4f}</imsss:minNormalizedMeasure>
            </imsss:primaryObjective>
          </imsss:objectives>
          <imsss:deliveryControls completionSetByContent="true" objectiveSetByContent="true"/>
        </imsss:sequencing>
"""


# The learner may start the one item from the LMS's menu and by the flow of
# the sequencer; without flow a strict sequencer refuses the start.
ORGANIZATION_SEQUENCING_2004 = """      <imsss:sequencing>
        <imsss:controlMode choice="true" flow="true"/>
      </imsss:sequencing>
"""


def lom_2004():
    """Title, description, language and typical learning time as LOM. The
    package names no LOM schema: the manifest's schema takes its metadata
    laxly, so the LMS reads it and a validator passes over it."""
    return f"""    <lom xmlns="http://ltsc.ieee.org/xsd/LOM">
      <general>
        <title><string language="de">{escape(TITLE)}</string></title>
        <language>de</language>
        <description><string language="de">{escape(DESCRIPTION)}</string></description>
      </general>
      <educational>
        <typicalLearningTime><duration>{LEARNING_TIME}</duration></typicalLearningTime>
        <language>de</language>
      </educational>
    </lom>
"""


def mastery_12(passing):
    return f"        <adlcp:masteryscore>{passing}</adlcp:masteryscore>\n"


def manifest_12(files, passing):
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="{IDENTIFIER}" version="{version()}"
    xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd
                        http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd
                        http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
{body(files, "scormtype", mastery_12(passing))}</manifest>
"""


def manifest_2004(files, passing):
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="{IDENTIFIER}" version="{version()}"
    xmlns="http://www.imsglobal.org/xsd/imscp_v1p1"
    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_v1p3"
    xmlns:adlseq="http://www.adlnet.org/xsd/adlseq_v1p3"
    xmlns:adlnav="http://www.adlnet.org/xsd/adlnav_v1p3"
    xmlns:imsss="http://www.imsglobal.org/xsd/imsss"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    xsi:schemaLocation="http://www.imsglobal.org/xsd/imscp_v1p1 imscp_v1p1.xsd
                        http://www.adlnet.org/xsd/adlcp_v1p3 adlcp_v1p3.xsd
                        http://www.adlnet.org/xsd/adlseq_v1p3 adlseq_v1p3.xsd
                        http://www.adlnet.org/xsd/adlnav_v1p3 adlnav_v1p3.xsd
                        http://www.imsglobal.org/xsd/imsss imsss_v1p0.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>2004 4th Edition</schemaversion>
{lom_2004()}  </metadata>
{body(files, "scormType", sequencing_2004(passing), ORGANIZATION_SEQUENCING_2004)}</manifest>
"""


def launch_page(html, version, exit_mode, passing):
    """The site's launch page with the meta element that makes it the
    package's own, placed right after the charset."""
    meta = (f'<meta name="{META_NAME}" content="version={version}; exit={exit_mode}; '
            f'passing={passing}">')
    text = html.decode("utf-8")
    if META_NAME in text:
        sys.exit(f"make_scorm: {LAUNCH} carries a {META_NAME} element already")
    at = re.search(r"<meta charset=[^>]*>\n?", text)
    if not at:
        sys.exit(f"make_scorm: {LAUNCH} has no <meta charset> to place the package's mark after")
    return (text[:at.end()] + meta + "\n" + text[at.end():]).encode("utf-8")


def folders_of(names):
    """Every folder the names lie in, parents first, as zip entries ("a/", "a/b/")."""
    out = set()
    for name in names:
        parts = name.split("/")[:-1]
        for i in range(1, len(parts) + 1):
            out.add("/".join(parts[:i]) + "/")
    return sorted(out)


def write_zip(path, manifest, schema_dir, site, files, launch):
    entries = [("imsmanifest.xml", manifest.encode("utf-8"))]
    for name in sorted(os.listdir(schema_dir)):
        with open(os.path.join(schema_dir, name), "rb") as f:
            entries.append((name, f.read()))
    clash = {n for n, _ in entries} & set(files)
    if clash:
        sys.exit(f"make_scorm: the site has files named like the package's own: {sorted(clash)}")
    tmp = path + ".tmp"
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED) as z:
        def add(name, data):
            info = zipfile.ZipInfo(name, STAMP)
            # A regular file, readable by all: unpackers that keep Unix
            # modes make neither executables nor unreadable files of them.
            info.external_attr = (stat.S_IFREG | 0o644) << 16
            info.create_system = 3
            # Media is compressed already.
            info.compress_type = zipfile.ZIP_STORED if name.endswith((".mp3", ".mp4", ".png")) else zipfile.ZIP_DEFLATED
            z.writestr(info, data)
        # Folders have entries of their own: some LMS unpackers make no
        # folder that is not listed.
        for folder in folders_of(files):
            info = zipfile.ZipInfo(folder, STAMP)
            info.external_attr = (stat.S_IFDIR | 0o755) << 16 | 0x10
            info.create_system = 3
            z.writestr(info, b"")
        for name, data in entries:
            add(name, data)
        for name in files:
            with open(os.path.join(site, name), "rb") as f:
                data = f.read()
            add(name, launch(packaged(name, data)) if name == LAUNCH else data)
    os.replace(tmp, path)


def main():
    parser = argparse.ArgumentParser(description="Makes the SCORM 1.2 and 2004 packages of the web site.")
    parser.add_argument("--passing", type=int, default=80, metavar="PERCENT",
                        help="share of the exercises answered right that passes (default 80)")
    parser.add_argument("--exit", dest="exit_mode", choices=("suspend", "normal"), default="suspend",
                        help="exit once completed: suspend keeps the attempt open (default), normal closes it")
    parser.add_argument("site", nargs="?", default=os.path.join(ROOT, "build-web", "site"))
    parser.add_argument("out", nargs="?")
    args = parser.parse_args()
    if not 0 <= args.passing <= 100:
        parser.error("--passing takes a whole percentage from 0 to 100")
    site = os.path.abspath(args.site)
    out = os.path.abspath(args.out or os.path.dirname(site))
    if not os.path.isfile(os.path.join(site, LAUNCH)):
        sys.exit(f"make_scorm: {site} holds no {LAUNCH}; build the site first (tools/build_web.sh)")
    files = site_files(site)
    os.makedirs(out, exist_ok=True)
    for name, manifest, schemas, version in (
            ("wetterkurs-scorm12.zip", manifest_12(files, args.passing), "scorm12", "1.2"),
            ("wetterkurs-scorm2004.zip", manifest_2004(files, args.passing), "scorm2004", "2004")):
        path = os.path.join(out, name)
        write_zip(path, manifest, os.path.join(SCHEMAS, schemas), site, files,
                  lambda html, v=version: launch_page(html, v, args.exit_mode, args.passing))
        print(path)


if __name__ == "__main__":
    main()
