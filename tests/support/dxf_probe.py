"""Reads a DXF file with ezdxf, audits it and prints what it holds as JSON, for the C++ tests to
compare with what they wrote. Exit code 3 when ezdxf is not installed."""
import json
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(3)


def point(v):
    return [float(v[0]), float(v[1]), float(v[2]) if len(v) > 2 else 0.0]


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    out = {
        "version": doc.dxfversion,
        "codepage": doc.header.get("$DWGCODEPAGE", ""),
        "errors": [str(e.message) for e in auditor.errors],
        "fixes": [str(f.message) for f in auditor.fixes],
        "layers": [{"name": l.dxf.name, "color": l.dxf.color} for l in doc.layers],
        "styles": [{"name": s.dxf.name, "font": s.dxf.font} for s in doc.styles],
        "entities": [],
    }
    for e in doc.modelspace():
        item = {"type": e.dxftype(), "layer": e.dxf.layer, "color": e.dxf.get("color", 256)}
        t = e.dxftype()
        if t == "POINT":
            item["location"] = point(e.dxf.location)
        elif t == "LINE":
            item["start"] = point(e.dxf.start)
            item["end"] = point(e.dxf.end)
        elif t in ("CIRCLE", "ARC"):
            item["center"] = point(e.dxf.center)
            item["radius"] = e.dxf.radius
        elif t == "TEXT":
            item["text"] = e.dxf.text
            item["insert"] = point(e.dxf.insert)
            item["align_point"] = point(e.dxf.align_point) if e.dxf.hasattr("align_point") else None
            item["halign"] = e.dxf.get("halign", 0)
            item["valign"] = e.dxf.get("valign", 0)
            item["height"] = e.dxf.height
            item["rotation"] = e.dxf.get("rotation", 0.0)
            item["style"] = e.dxf.get("style", "STANDARD")
        elif t == "POLYLINE":
            item["vertices"] = [point(v.dxf.location) for v in e.vertices]
            item["closed"] = e.is_closed
        out["entities"].append(item)
    json.dump(out, sys.stdout, ensure_ascii=True)


if __name__ == "__main__":
    main(sys.argv[1])
