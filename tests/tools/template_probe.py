"""Reads page templates with ezdxf, as a CAD program other than ours would, and prints for each file
its extents computed from the entities, the entities and TEXT entities on each layer, and what the
audit found, as JSON. Exit code 3 when ezdxf is not installed."""
import json
import sys

try:
    import ezdxf
    from ezdxf import bbox
except ImportError:
    sys.exit(3)


def probe(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    msp = doc.modelspace()
    box = bbox.extents(msp)
    entities, texts = {}, {}
    for e in msp:
        layer = e.dxf.layer
        entities[layer] = entities.get(layer, 0) + 1
        if e.dxftype() == "TEXT":
            texts[layer] = texts.get(layer, 0) + 1
    return {
        "extmin": [box.extmin.x, box.extmin.y] if box.has_data else None,
        "extmax": [box.extmax.x, box.extmax.y] if box.has_data else None,
        "entities": entities,
        "texts": texts,
        "errors": [str(e.message) for e in auditor.errors],
    }


def main(paths):
    json.dump({path: probe(path) for path in paths}, sys.stdout, ensure_ascii=True)


if __name__ == "__main__":
    main(sys.argv[1:])
