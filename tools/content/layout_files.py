"""Writing helpers shared by make_menus.py and make_hud.py: pictures with
their ".dim" descriptions go to Content-hires/, layout files to Content/."""
import os

BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SERIF = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"


def content_path(root, folder, name):
    path = os.path.join(root, folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def save_picture(root, name, image, dim):
    """The picture and its frame grid, "columns,rows,anchorX,anchorY"."""
    image.save(content_path(root, "Content-hires", name), optimize=True)
    with open(content_path(root, "Content-hires", name + ".dim"), "w") as out:
        out.write(dim + "\n")


def write_text(root, name, lines):
    with open(content_path(root, "Content", name), "w") as out:
        out.write("\n".join(lines) + "\n")
